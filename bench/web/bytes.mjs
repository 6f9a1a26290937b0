// The bytes of a first visit: every file the page and its service worker fetch
// before they go quiet, raw and compressed as a static host serves them
// (gzip -9, brotli at quality 11; fonts and images are sent as they are).
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { brotli, compressible, gzip } from '../../web/precompress.mjs';
import { host } from './host.mjs';
import { launchChromium, pad, siteFromArgs } from './tools.mjs';

const site = siteFromArgs();
const server = await host(site);
const browser = await launchChromium();
try {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url, { waitUntil: 'networkidle0' });
  // The service worker's first install fetches what it keeps; wait for it
  // (a page without one gives up after a few seconds), then for quiet.
  await page.evaluate(() =>
    Promise.race([navigator.serviceWorker.ready, new Promise((done) => setTimeout(done, 3000))]),
  );
  await page.waitForNetworkIdle({ idleTime: 500 });
  await context.close();
} finally {
  await browser.close();
  await server.close();
}

// Every file of the site fetched, whatever its status: the worker asks for
// the 404 page by name, and the host answers it as a 404.
const fileOf = (path) => join(site, path.endsWith('/') ? path + 'index.html' : path);
const paths = [...new Set(server.requests.filter((r) => r.status === 200 || (r.status === 404 && existsSync(fileOf(r.path))))
  .map((r) => r.path))];
const rows = [];
for (const path of paths) {
  const file = fileOf(path);
  const body = await readFile(file);
  const packed = compressible(file);
  rows.push({
    path,
    raw: body.length,
    gzip: packed ? gzip(body).length : body.length,
    brotli: packed ? brotli(body, file).length : body.length,
  });
}
const total = (key) => rows.reduce((sum, r) => sum + r[key], 0);
console.log('First visit (files fetched by the page and its service worker), bytes');
console.log(`${'file'.padEnd(34)}${pad('raw', 9)}${pad('gzip -9', 9)}${pad('brotli', 9)}`);
for (const r of rows) console.log(`${r.path.padEnd(34)}${pad(r.raw, 9)}${pad(r.gzip, 9)}${pad(r.brotli, 9)}`);
console.log(`${'all files'.padEnd(34)}${pad(total('raw'), 9)}${pad(total('gzip'), 9)}${pad(total('brotli'), 9)}`);
const wire = server.requests.reduce((sum, r) => sum + r.bytes, 0);
console.log(`over the wire (brotli, ${server.requests.length} requests, repeats included): ${wire} bytes`);
const aim = 100 * 1024;
console.log(`aim: at most ${aim} bytes compressed; gzip ${total('gzip') <= aim ? 'meets' : 'misses'} it, brotli ${total('brotli') <= aim ? 'meets' : 'misses'} it`);
