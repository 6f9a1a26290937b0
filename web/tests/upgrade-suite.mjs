// A new build of the site uploaded over the old one, as a returning visitor
// meets it: every visit whole (styled, Accept computes) once the files the
// host's page names are up, the new build from the first visit after the
// upload, offline too, and a page left open on the old build computing on
// after the old files are gone from the host. upgrade-chromium.test.mjs and
// upgrade-firefox.test.mjs run it in their engine.
//
// The second build differs from the first in the page, its style (and so the
// policy that names it), its script and its worker.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
  copyFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  built, byRole, filesUnder, isHashedName, launchChromium, launchFirefox, nativeAccept, publishSite, repo, roles,
  siteRoot,
} from './harness.mjs';
import { serve } from './server.mjs';

const first = siteRoot();
const work = mkdtempSync(join(tmpdir(), 'zarvin-upgrade-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));

const NEW_TITLE = 'New Zarvin Calculator';
const sha256 = (text) => createHash('sha256').update(text, 'utf8').digest('base64');

// The second build: the stage the first was published from, changed, and
// published the same way.
function secondBuild() {
  const stage = join(work, 'stage');
  cpSync(built('STAGE', 'stage'), stage, { recursive: true });
  const page = join(stage, 'index.html');
  const html = readFileSync(page, 'utf8');
  const style = html.match(/<style>([\s\S]*?)<\/style>/)[1];
  const changed = `${style}\n.window{outline:0}`;
  writeFileSync(page, html.replace('<title>', `<title>New `)
    .replace(style, () => changed)
    .replace(`sha256-${sha256(style)}`, `sha256-${sha256(changed)}`));
  const script = join(stage, 'main.js');
  writeFileSync(script, `${readFileSync(script, 'utf8')}\n// the second build\n`);
  return publishSite({ stage, site: join(work, 'second') });
}
const second = secondBuild();

const isWorker = (name) => /^sw\.js(\.gz|\.br)?$/.test(name);
// What an upload moves, in three groups any order can take.
const groups = {
  hashed: filesUnder(second).filter(isHashedName),
  page: filesUnder(second).filter((name) => !isHashedName(name) && !isWorker(name)),
  worker: filesUnder(second).filter(isWorker),
};

// Each file in whole, as a careful upload puts it.
function upload(host, names) {
  for (const name of names) {
    mkdirSync(dirname(join(host, name)), { recursive: true });
    const part = join(host, dirname(name), `.part-${process.pid}`);
    copyFileSync(join(second, name), part);
    renameSync(part, join(host, name));
  }
}
const deploy = (site, host) => execFileSync('sh', [join(repo, 'web', 'deploy.sh'), site, host], { stdio: 'pipe' });

// A case the window computes; its life force as the native core gives it.
const sheet = { cls: 3, level: '7', endurance: '20', strength: '5', intellect: '9', agility: '41' };
const [expected] = nativeAccept([sheet]);

// One visit: a new tab in the same profile, the page read (which build,
// styled or not) and Accept pressed, then kept open until the worker the
// page registers has settled, and closed.
async function visit(browser, url) {
  const tab = await browser.newPage();
  try {
    try {
      await tab.goto(url, { waitUntil: 'load', timeout: 10000 });
    } catch {
      return { build: 'none', whole: false };
    }
    const seen = await tab.evaluate(() => ({
      title: document.title,
      styled: getComputedStyle(document.body).display === 'grid',
    }));
    const computes = await pressAccept(tab);
    await settle(tab);
    const build = { 'Zarvin Calculator': 'first', [NEW_TITLE]: 'second' }[seen.title] ?? 'none';
    return { build, whole: seen.styled && computes };
  } finally {
    await tab.close();
  }
}

async function pressAccept(tab) {
  const typed = await tab.evaluate((c, inputs) => {
    const control = (role) => document.querySelector(`[data-role="${role}"]`);
    if (!control('classList')) return false;
    control('classList').selectedIndex = c.cls;
    for (const role of inputs) control(role).value = c[role];
    control('lifeForce').value = '';
    return true;
  }, sheet, roles().inputs);
  if (!typed) return false;
  await tab.click(byRole('accept'));
  return tab.waitForFunction((want) => document.querySelector('[data-role="lifeForce"]').value === want,
    { timeout: 5000 }, expected.results.lifeForce).then(() => true, () => false);
}

// Until the page has registered its worker and the browser has looked for a
// new one on the host (as registering does) and installed or refused it.
function settle(tab) {
  return tab.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration) return false;
    window.zarvinChecked ??= registration.update().catch(() => {});
    await window.zarvinChecked;
    return !registration.installing;
  }, { timeout: 10000, polling: 100 }).catch(() => {});
}

const launch = { chromium: () => launchChromium(), firefox: () => launchFirefox() };

// Each group first; the configuration is the same file for both builds.
const orders = [
  ['hashed', 'page', 'worker'],
  ['page', 'hashed', 'worker'],
  ['worker', 'page', 'hashed'],
];

export function upgradeSuite(engine) {
  describe(`a new build uploaded, in ${engine}`, () => {
    test('the host\'s configuration is one file for both builds', () => {
      // The build copies it beside the site; the worker stores the page with
      // its headers, which both builds read from it.
      const headers = (site) => readFileSync(join(site, 'sw.js'), 'utf8').match(/const PAGE_HEADERS = (\{[\s\S]*?\});/)[1];
      assert.equal(headers(first), headers(second));
      assert.notEqual(readFileSync(join(first, 'sw.js'), 'utf8'), readFileSync(join(second, 'sw.js'), 'utf8'));
    });

    for (const order of orders) {
      test(`${order.join(', ')} first: every visit whole, the new build at once, offline too`, async (t) => {
        const host = join(work, `host-${engine}-${order.join('-')}`);
        deploy(first, host);
        const server = await serve(host);
        const browser = await launch[engine]();
        const seen = [];
        try {
          // The visitor has been here before.
          for (const step of ['first visit', 'returning']) {
            seen.push([step, await visit(browser, server.url)]);
            assert.deepEqual(seen.at(-1)[1], { build: 'first', whole: true }, step);
          }
          const up = new Set();
          for (const group of order) {
            upload(host, groups[group]);
            up.add(group);
            const got = await visit(browser, server.url);
            seen.push([`${group} up`, got]);
            // The host's page, whole, unless it names files not up yet.
            const hostPage = up.has('page') ? 'second' : 'first';
            if (hostPage === 'first' || up.has('hashed')) {
              assert.deepEqual(got, { build: hostPage, whole: true }, `after ${group}`);
            }
          }
          for (const step of ['next visit', 'the one after']) {
            seen.push([step, await visit(browser, server.url)]);
            assert.deepEqual(seen.at(-1)[1], { build: 'second', whole: true }, step);
          }
          await server.close();
          seen.push(['offline', await visit(browser, server.url)]);
          assert.deepEqual(seen.at(-1)[1], { build: 'second', whole: true }, 'offline');
        } finally {
          t.diagnostic(seen.map(([step, { build, whole }]) => `${step}: ${build}${whole ? '' : ' (broken)'}`).join('; '));
          await browser.close();
          await server.close();
        }
      });
    }

    test('a page open on the old build computes on after its files are gone, and reloads as the new', async () => {
      const host = join(work, `host-${engine}-open`);
      deploy(first, host);
      const server = await serve(host);
      const browser = await launch[engine]();
      try {
        assert.deepEqual(await visit(browser, server.url), { build: 'first', whole: true });
        const open = await browser.newPage();
        await open.goto(server.url, { waitUntil: 'load' });
        await settle(open);
        const oldScript = await open.evaluate(() => document.querySelector('script[src]').getAttribute('src'));

        // The new build, and then the old one's files gone from the host.
        deploy(second, host);
        for (const name of filesUnder(first).filter(isHashedName)) {
          if (!groups.hashed.includes(name)) rmSync(join(host, name));
        }
        assert.equal((await fetch(new URL(oldScript, server.url))).status, 404);

        // A visit in another tab meanwhile is the new build.
        assert.deepEqual(await visit(browser, server.url), { build: 'second', whole: true });
        // The open page still has every file of its own build.
        const fetched = await open.evaluate(async (name) => (await fetch(name, { cache: 'no-store' })).status, oldScript);
        assert.equal(fetched, 200);
        assert.equal(await pressAccept(open), true);
        assert.equal(await open.title(), 'Zarvin Calculator');

        await open.reload({ waitUntil: 'load' });
        assert.equal(await open.title(), NEW_TITLE);
        assert.equal(await pressAccept(open), true);
        await open.close();
      } finally {
        await browser.close();
        await server.close();
      }
    });
  });
}
