// web/deploy.sh: the order it puts a build's files in, what it keeps of the
// builds before, and that what it leaves beside the site is never served.
import { execFileSync } from 'node:child_process';
import { chmodSync, cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { built, filesUnder, isHashedName, publishSite, repo, siteRoot } from './harness.mjs';
import { serve } from './server.mjs';

const work = mkdtempSync(join(tmpdir(), 'zarvin-deploy-'));
after(() => rmSync(work, { recursive: true, force: true }));


// Builds that differ in their script (and so in the page that names it).
function build(n) {
  const stage = join(work, `stage-${n}`);
  cpSync(built('STAGE', 'stage'), stage, { recursive: true });
  writeFileSync(join(stage, 'main.js'), `${readFileSync(join(stage, 'main.js'), 'utf8')}\n// build ${n}\n`);
  return publishSite({ stage, site: join(work, `site-${n}`) });
}

// Runs the script with a cp that notes what it copies, in order.
function deploy(site, host) {
  const bin = join(work, 'bin');
  const log = join(work, 'copied');
  rmSync(log, { force: true });
  if (!existsSync(bin)) {
    mkdirSync(bin, { recursive: true });
    writeFileSync(join(bin, 'cp'), `#!/bin/sh\necho "$1" >> ${log}\nexec /bin/cp "$@"\n`);
    chmodSync(join(bin, 'cp'), 0o755);
  }
  execFileSync('sh', [join(repo, 'web', 'deploy.sh'), site, host],
    { stdio: 'pipe', env: { ...process.env, PATH: `${bin}:${process.env.PATH}` } });
  return readFileSync(log, 'utf8').trim().split('\n')
    .filter((path) => path.startsWith(`${site}/`)).map((path) => path.slice(site.length + 1));
}

test('the hashed files go first, each file\'s copies before it, the page before the worker', () => {
  const site = siteRoot();
  const order = deploy(site, join(work, 'host-order'));
  assert.deepEqual([...order].sort(), filesUnder(site).sort(), 'every file, once');
  const at = (name) => order.indexOf(name);
  const lastHashed = Math.max(...order.filter(isHashedName).map(at));
  for (const name of ['manifest.webmanifest', '404.html', '414.html', 'index.html', 'sw.js']) {
    assert.ok(at(name) > lastHashed, `${name} after the files it may name`);
    for (const copy of [`${name}.gz`, `${name}.br`]) assert.ok(at(copy) < at(name), `${copy} before ${name}`);
  }
  assert.ok(at('index.html') < at('sw.js'));
  assert.equal(at('sw.js'), order.length - 1);
});

test('a build\'s files stay for one more upload, then go; the lists are no one\'s to read', async () => {
  const host = join(work, 'host-kept');
  const [one, two, three] = [build(1), build(2), build(3)];
  const only = (site, ...others) => filesUnder(site).filter((name) => others.every((other) => !filesUnder(other).includes(name)));
  const there = (names) => names.filter((name) => existsSync(join(host, name)));
  deploy(one, host);
  deploy(two, host);
  // The first build's own script is still there for pages open on it.
  assert.ok(only(one, two).length > 0);
  assert.deepEqual(there(only(one, two)), only(one, two));
  deploy(three, host);
  assert.deepEqual(there(only(one, two, three)), [], 'two uploads back');
  assert.deepEqual(there(only(two, three)), only(two, three), 'one upload back');
  assert.deepEqual(there(filesUnder(three)), filesUnder(three));
  assert.equal(readFileSync(join(host, 'index.html'), 'utf8'), readFileSync(join(three, 'index.html'), 'utf8'));

  const server = await serve(host);
  try {
    for (const hidden of ['.zarvin-files', '.zarvin-files.previous']) {
      assert.ok(existsSync(join(host, hidden)), hidden);
      assert.equal((await fetch(new URL(hidden, server.url))).status, 404, hidden);
    }
  } finally {
    await server.close();
  }
});
