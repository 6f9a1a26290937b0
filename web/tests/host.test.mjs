// The site as nginx serves it with the configuration the build wrote: the
// page's policy as a header that also forbids framing, a year's cache for
// hashed names and none for the rest, the right types, the precompressed
// copies, a 404 page in the skin; and the link preview's tags.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launchChromium, openPage, serve, site } from './browser.mjs';
import { HASH, HASHED_NAME, HASH_DIGITS } from '../publish/names.mjs';
import { TOOL_OUTPUT_BYTES, publishSite } from './harness.mjs';

let server;
before(async () => {
  server = await serve(site);
});
after(async () => {
  await server?.close();
});

// The answer as it comes over the wire, body undecoded.
function get(path, encoding) {
  return new Promise((done, fail) => {
    const headers = encoding ? { 'Accept-Encoding': encoding } : {};
    request(new URL(path, server.url), { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail).end();
  });
}

const files = readdirSync(site, { recursive: true });
const hashed = (stem, extension) => {
  const name = files.find((f) => new RegExp(`^${stem}\\.${HASH}\\.${extension}$`).test(f));
  assert.ok(name, `no hashed ${stem}.${extension} in ${site}`);
  return name;
};
const policyOf = (html) => html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]+)">/)[1];
const styleOf = (html) => html.match(/<style>([\s\S]*?)<\/style>/)[1];
const page = readFileSync(join(site, 'index.html'), 'utf8');
const notFound = readFileSync(join(site, '404.html'), 'utf8');
const tooLong = readFileSync(join(site, '414.html'), 'utf8');
const directives = (policy) => Object.fromEntries(policy.split(';').map((d) => {
  const [name, ...values] = d.trim().split(/\s+/);
  return [name, values.join(' ')];
}));

const year = 'public, max-age=31536000, immutable';
const script = 'application/javascript; charset=utf-8';
const html = 'text/html; charset=utf-8';
const hosted = [
  { name: 'the page', path: '', file: 'index.html', type: html, cache: 'no-cache' },
  { name: 'the page by name', path: 'index.html?class=2', file: 'index.html', type: html, cache: 'no-cache' },
  { name: 'the page\'s script', path: hashed('main', 'js'), type: script, cache: year },
  { name: 'the module', path: hashed('zarvin-core', 'wasm'), type: 'application/wasm', cache: year },
  { name: 'a font', path: hashed('fonts/regular', 'woff2'), type: 'font/woff2', cache: year, packed: false },
  { name: 'the worker', path: 'sw.js', type: script, cache: 'no-cache' },
  { name: 'the manifest', path: 'manifest.webmanifest', type: 'application/manifest+json; charset=utf-8', cache: 'no-cache' },
  { name: 'a missing path', path: 'sub/dir?level=3', status: 404, file: '404.html', type: html, cache: 'no-cache' },
  { name: 'a hashed name no build made', path: 'main.0123456789ab.js', status: 404, file: '404.html', type: html, cache: 'no-cache' },
  { name: 'a folder', path: 'fonts/', status: 404, file: '404.html', type: html, cache: 'no-cache' },
  { name: 'the 404 page by name', path: '404.html', status: 404, file: '404.html', type: html, cache: 'no-cache' },
  // Its headers are never read, so it comes as it is.
  { name: 'an address longer than the host reads', path: `?level=${'0'.repeat(9000)}7`, status: 414, file: '414.html', type: html, cache: 'no-cache', packed: false },
];

test('each kind of file comes with its type, cache and policy, compressed as asked', async () => {
  const policy = (await get('')).headers['content-security-policy'];
  for (const c of hosted) {
    const file = join(site, c.file ?? c.path);
    for (const encoding of ['br', 'gzip', null]) {
      const what = `${c.name}, ${encoding ?? 'identity'}`;
      const { status, headers, body } = await get(c.path, encoding && `${encoding}, deflate`);
      assert.equal(status, c.status ?? 200, what);
      assert.equal(headers['content-type'], c.type, what);
      assert.equal(headers['cache-control'], c.cache, what);
      assert.equal(headers['content-security-policy'], policy, what);
      assert.equal(headers['x-content-type-options'], 'nosniff', what);
      assert.equal(headers['referrer-policy'], 'no-referrer', what);
      assert.equal(headers.server, 'nginx', what);
      const packed = c.packed !== false;
      const suffix = { br: '.br', gzip: '.gz' }[encoding];
      assert.equal(headers['content-encoding'], packed ? encoding ?? undefined : undefined, what);
      assert.ok(body.equals(readFileSync(packed && suffix ? file + suffix : file)), what);
      if (packed) assert.equal(headers.vary, 'Accept-Encoding', what);
    }
  }
});

test('the host\'s policy names no build, and with each page\'s own allows that page\'s style alone', async () => {
  const header = directives((await get('')).headers['content-security-policy']);
  // Framing can only be forbidden by the host.
  assert.equal(header['frame-ancestors'], "'none'");
  assert.equal(header['style-src'], "'self' 'unsafe-inline'");
  for (const [name, html] of [['the page', page], ['the 404 page', notFound], ['the 414 page', tooLong]]) {
    const own = directives(policyOf(html));
    const digest = createHash('sha256').update(styleOf(html), 'utf8').digest('base64');
    assert.equal(own['style-src'], `'self' 'sha256-${digest}'`, name);
    // Everything else the page asks for, the host asks for as well.
    for (const [directive, value] of Object.entries(own)) {
      if (directive !== 'style-src') assert.equal(header[directive], value, `${name}: ${directive}`);
    }
    assert.deepEqual(Object.keys(header).sort(), [...Object.keys(own), 'frame-ancestors'].sort(), name);
  }
});

test('the page names only hashed files, the worker keeps them, and every compressed copy holds its file', () => {
  const named = [...page.matchAll(/(?:href|src)="([^"]+)"|url\("([^"]+)"\)/g)].map((m) => m[1] ?? m[2]);
  // The bold face, which the first frame needs, comes inside the style.
  const inside = named.filter((name) => name.startsWith('data:'));
  assert.equal(inside.length, 1);
  assert.match(inside[0], /^data:font\/woff2;base64,d09GMg/);
  named.splice(named.indexOf(inside[0]), 1);
  assert.ok(named.length >= 5);
  for (const name of named) {
    if (name !== 'manifest.webmanifest') assert.match(name, HASHED_NAME, name);
    assert.ok(files.includes(name), name);
  }
  const listed = [...readFileSync(join(site, 'sw.js'), 'utf8').matchAll(/^ {2}\['([^']+)', '(sha256-[^']+)'\],$/gm)];
  const kept = listed.map((m) => m[1]);
  // Each with the hash of its bytes as published, the page's as the site's address.
  for (const [, name, integrity] of listed) {
    const file = join(site, name === './' ? 'index.html' : name);
    assert.equal(integrity, `sha256-${createHash('sha256').update(readFileSync(file)).digest('base64')}`, name);
  }
  assert.ok(kept.includes('./') && kept.includes('404.html'));
  for (const name of ['main', 'core', 'zarvin-core']) assert.ok(kept.includes(hashed(name, 'js')), name);
  assert.ok(kept.includes(hashed('message-box', 'css')));
  assert.ok(kept.includes(hashed('zarvin-core', 'wasm')));
  // Each file's hash is its content's, so a cached copy never goes stale.
  const carried = new RegExp(`\\.(${HASH})\\.[a-z0-9]+$`);
  for (const name of files.filter((f) => HASHED_NAME.test(f))) {
    const hash = createHash('sha256').update(readFileSync(join(site, name))).digest('hex');
    assert.equal(name.match(carried)[1], hash.slice(0, HASH_DIGITS), name);
  }
  for (const name of files.filter((f) => /\.(html|js|json|webmanifest|svg|txt|wasm)$/.test(f))) {
    const body = readFileSync(join(site, name));
    assert.ok(execFileSync('gzip', ['-dc', join(site, `${name}.gz`)], { maxBuffer: TOOL_OUTPUT_BYTES }).equals(body), name);
    assert.ok(execFileSync('brotli', ['-dc', join(site, `${name}.br`)], { maxBuffer: TOOL_OUTPUT_BYTES }).equals(body), name);
  }
});

test('a missing address deep in the site gets the error box in the skin, whole', async () => {
  // The 404 page carries the page's bold face rule, with a cut of the face
  // inside (it shows only its title in it), and links the boxes' own sheet
  // by absolute path.
  const style = styleOf(notFound);
  const faceRule = (css) => css.match(/@font-face\s*\{[^}]*\}/)[0];
  const face = /url\("data:font\/woff2;base64,[^"]+"\)/;
  assert.equal(faceRule(style).replace(face, 'FACE'), faceRule(styleOf(page)).replace(face, 'FACE'));
  assert.ok(style.match(face)[0].length < styleOf(page).match(face)[0].length, 'a cut of the page\'s face');
  assert.match(notFound, new RegExp(`<link rel="stylesheet" href="/message-box\\.${HASH}\\.css">\n</head>`));
  const digest = createHash('sha256').update(style, 'utf8').digest('base64');
  assert.match(policyOf(notFound), new RegExp(`'sha256-${digest.replace(/[+/]/g, '\\$&')}'`));

  const browser = await launchChromium();
  try {
    const { page: shown, problems } = await openPage(browser, `${server.url}no/such/place?level=3`);
    const box = await shown.evaluate((favicon) => {
      const dialog = document.querySelector('dialog[open]');
      const rect = dialog.getBoundingClientRect();
      return {
        title: dialog.querySelector('.title-caption').textContent,
        message: dialog.querySelector('.message').textContent,
        home: dialog.querySelector('a.message-ok').getAttribute('href'),
        bold: [...document.fonts].some((f) => f.weight === '700' && f.status === 'loaded'),
        icons: [...document.images].every((i) => i.complete && i.naturalWidth > 0),
        // Its own, or a browser asks the host for /favicon.ico.
        favicon: new RegExp(favicon).test(document.querySelector('link[rel="icon"]')?.getAttribute('href')),
        centred: Math.abs(rect.left + rect.width / 2 - innerWidth / 2) < 1,
      };
    }, `^/icon-16\\.${HASH}\\.png$`);
    assert.deepEqual(box, {
      title: 'Zarvin Calculator', message: 'Страница не найдена.', home: '/', bold: true, icons: true, favicon: true, centred: true,
    });
    // The browser reports the 404 itself; nothing else may fail.
    assert.deepEqual(problems.filter((p) => !/status of 404/.test(p)), []);
    // Its title as wide as the page's error box sets it: no glyph of it is
    // missing from the error pages' cut of the face.
    const titleWidth = (tab) => tab.$eval('dialog[open] .title-caption', (e) => e.getBoundingClientRect().width);
    const { page: window } = await openPage(browser, server.url);
    await window.$eval('[data-role="agility"]', (e) => { e.value = 'abc'; });
    await window.click('[data-role="accept"]');
    await window.waitForSelector('dialog[open]');
    assert.equal(await titleWidth(shown), await titleWidth(window));
  } finally {
    await browser.close();
  }
});

test('a shared link shows a title, a Russian line and, given the site\'s address, the window', () => {
  const tags = (html) => Object.fromEntries([...html.matchAll(/<meta (?:property|name)="((?:og|twitter):[a-z:_]+)" content="([^"]*)">/g)]
    .map((m) => [m[1], m[2]]));
  // Built without an address: nothing that needs one.
  assert.deepEqual(tags(page), {
    'og:type': 'website',
    'og:title': 'Zarvin Calculator',
    'og:description': 'Калькулятор персонажа: класс, уровень и характеристики дают ЖС, МЭ, свободные очки и боевую сводку.',
    'og:locale': 'ru_RU',
  });
  // The same build published for an address.
  const out = mkdtempSync(join(tmpdir(), 'zarvin-published-'));
  try {
    publishSite({ site: join(out, 'site'), url: 'https://example.org/zarvin' });
    const given = tags(readFileSync(join(out, 'site', 'index.html'), 'utf8'));
    assert.equal(given['og:url'], 'https://example.org/zarvin/');
    const picture = given['og:image'].match(new RegExp(`^https://example\\.org/zarvin/(preview\\.${HASH}\\.png)$`))?.[1];
    assert.ok(picture, given['og:image']);
    const size = execFileSync('identify', ['-format', '%w %h', join(out, 'site', picture)], { encoding: 'utf8' });
    assert.equal(size, `${given['og:image:width']} ${given['og:image:height']}`);
    assert.equal(size, '1200 630');
    assert.equal(given['twitter:card'], 'summary_large_image');
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
});
