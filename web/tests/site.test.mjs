// The site as a whole: it keeps working offline after one visit, and nothing
// on it can run what it was not built with, reach another origin or keep
// anything but that copy. A new build over an old one: upgrade-suite.mjs.
import { createHash } from 'node:crypto';
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  launchChromium, serve, site, openPage, fill, shown, byRole,
} from './browser.mjs';

let browser;
before(async () => {
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

// Waits until the page's service worker has taken it over and returns the
// names in the site's cache storage.
async function offlineReady(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    }
  });
  return page.evaluate(() => caches.keys());
}

test('after one visit the page opens and computes with its host gone', async () => {
  const server = await serve(site);
  const url = server.url;
  const { page } = await openPage(browser, url);
  const caches = await offlineReady(page);
  const name = readFileSync(join(site, 'sw.js'), 'utf8').match(/'(zarvin-[0-9.]+-[0-9a-f]+)'/)[1];
  assert.deepEqual(caches, [name]);
  // Installable, by the browser's own account, from a manifest it reads whole.
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { errors, data } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.name, 'Zarvin Calculator');
  assert.equal(manifest.display, 'standalone');
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512'));
  await server.close();

  await page.goto(`${url}?class=3&level=7&endurance=20&strength=5&intellect=9&agility=41`,
    { waitUntil: 'load' });
  await page.waitForFunction(() => document.querySelector('[data-role="freePoints"]').value !== '');
  const now = await shown(page);
  assert.equal(now.freePoints, '-25');
  assert.equal(now.lifeForce, '408');
  await fill(page, { cls: 0, level: '1', endurance: '5', strength: '5', intellect: '5', agility: '5' });
  await page.click(byRole('accept'));
  assert.equal((await shown(page)).lifeForce, '75');
  await page.goto(`${url}index.html?class=1`, { waitUntil: 'load' });
  await page.waitForFunction(() => document.querySelector('[data-role="lifeForce"]').value !== '');
  assert.equal((await shown(page)).cls, 1);
  await page.close();
});

test('an address under the site that is none of its files is a 404, online and offline', async () => {
  const server = await serve(site);
  const context = await browser.createBrowserContext();
  const { page } = await openPage(context, server.url);
  await offlineReady(page);
  const visit = async () => {
    const response = await page.goto(`${server.url}sub/dir?level=3`, { waitUntil: 'load' });
    return {
      status: response.status(),
      window: await page.evaluate(() => !!document.getElementById('Form1')),
      box: await page.evaluate(() => document.querySelector('dialog[open] .message')?.textContent),
    };
  };
  // The host's 404 page, the error box in the skin, and offline the same.
  const notFound = { status: 404, window: false, box: 'Страница не найдена.' };
  assert.deepEqual(await visit(), notFound, 'online');
  await server.close();
  assert.deepEqual(await visit(), notFound, 'offline');
  // The page itself still opens offline.
  await page.goto(`${server.url}?level=3`, { waitUntil: 'load' });
  await page.waitForFunction(() => document.querySelector('[data-role="lifeForce"]').value !== '');
  await context.close();
});

test('only the page\'s own scripts run, nothing leaves the origin, nothing is kept', async () => {
  const markup = readFileSync(join(site, 'index.html'), 'utf8');
  const policy = markup.match(/<meta http-equiv="Content-Security-Policy" content="([^"]+)">/)[1];
  const directives = Object.fromEntries(policy.split(';').map((d) => {
    const [name, ...values] = d.trim().split(/\s+/);
    return [name, values.join(' ')];
  }));
  assert.equal(directives['default-src'], "'self'");
  assert.equal(directives['script-src'], "'self' 'wasm-unsafe-eval'");
  // Its own files, and the one style sheet inside the page, named by hash.
  assert.match(directives['style-src'], /^'self' 'sha256-[A-Za-z0-9+/]{43}='$/);
  assert.equal(directives['require-trusted-types-for'], "'script'");
  assert.ok('trusted-types' in directives);
  // No inline script, event handler or style attribute to allow; the one
  // style element is the one the policy names by its hash.
  assert.doesNotMatch(markup, /<script(?![^>]*\bsrc=)[^>]*>|\sstyle=|\son[a-z]+=/i);
  const sheets = [...markup.matchAll(/<style>([\s\S]*?)<\/style>/g)].map((m) => m[1]);
  assert.equal(sheets.length, 1);
  const digest = createHash('sha256').update(sheets[0], 'utf8').digest('base64');
  assert.equal(directives['style-src'], `'self' 'sha256-${digest}'`);

  const server = await serve(site);
  const context = await browser.createBrowserContext();
  const { page, problems, requests } = await openPage(context, server.url);
  await fill(page, { cls: 4, level: '9', endurance: '0', strength: '0', intellect: '0', agility: '-19' });
  await page.click(byRole('accept'));
  await offlineReady(page);
  const sinks = await page.evaluate(() => {
    const refused = (f) => { try { f(); return false; } catch (e) { return e instanceof TypeError; } };
    return {
      innerHTML: refused(() => { document.body.innerHTML = '<b>x</b>'; }),
      insertAdjacentHTML: refused(() => document.body.insertAdjacentHTML('beforeend', '<b>x</b>')),
      scriptSrc: refused(() => { document.createElement('script').src = 'data:,1'; }),
      anotherPolicy: refused(() => trustedTypes.createPolicy('other', { createHTML: (s) => s })),
      // The host allows inline style; the page's own policy names its one
      // style sheet by hash, so no other is applied.
      anotherStyle: (() => {
        const style = document.createElement('style');
        style.textContent = 'body{display:none}';
        document.head.append(style);
        const hidden = getComputedStyle(document.body).display === 'none';
        style.remove();
        return !hidden;
      })(),
    };
  });
  assert.deepEqual(sinks, {
    innerHTML: true, insertAdjacentHTML: true, scriptSrc: true, anotherPolicy: true, anotherStyle: true,
  });
  const kept = await page.evaluate(async () => ({
    cookie: document.cookie,
    local: localStorage.length,
    session: sessionStorage.length,
    databases: (await indexedDB.databases()).length,
    caches: (await caches.keys()).every((name) => name.startsWith('zarvin-')),
  }));
  assert.deepEqual(kept, { cookie: '', local: 0, session: 0, databases: 0, caches: true });
  assert.deepEqual((await page.cookies()), []);
  assert.ok(requests.length > 0);
  for (const r of requests) assert.ok(r.startsWith(server.url), r);
  // The refused sinks above report themselves; nothing else may.
  assert.deepEqual(problems.filter((p) => !/trusted|CSP: style-src|inline style violates/i.test(p)), []);
  await context.close();
  await server.close();
});
