// What the web benchmarks share beyond the test harness (the site, the
// browser, the roles): medians, columns and the bare page to measure against.
import { existsSync } from 'node:fs';
import { copyFile, cp, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { writeCompressedCopies } from '../../web/precompress.mjs';
import { siteRoot } from '../../web/tests/harness.mjs';

export { chromiumFlags, chromiumPath, launchChromium, repo } from '../../web/tests/harness.mjs';

// The site an argument names, else the checkout's dist/web.
export const siteFromArgs = () => siteRoot(process.argv[2]);

// The value a share q of the values lie below, between two where it falls
// between them.
export const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = q * (sorted.length - 1);
  const low = Math.floor(at);
  return sorted[low] + (sorted[Math.min(low + 1, sorted.length - 1)] - sorted[low]) * (at - low);
};
export const median = (values) => quantile(values, 0.5);

export const pad = (text, width) => String(text).padStart(width);

// A first visit's tab: a fresh profile at a phone's size, its network and
// processor throttled as asked (no network: the loopback as it is), and its
// DevTools session, watching requests where asked or throttled. The caller
// closes the context.
export async function freshTab(browser, { network = null, cpu = 1, watchRequests = false } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 360, height: 640 });
  const devtools = await page.createCDPSession();
  if (network || watchRequests) await devtools.send('Network.enable');
  if (network) await devtools.send('Network.emulateNetworkConditions', { offline: false, ...network });
  await devtools.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  return { context, page, devtools };
}

// The field whose first result the timings wait for: ЖС.
export const resultRole = 'lifeForce';

// A colour of the page's skin, as CSS.
const skin = JSON.parse(await readFile(new URL('../../resources/skin/tv-b.json', import.meta.url), 'utf8'));
const colour = (name) => `rgb(${skin.colors[name].join(' ')})`;

// The yardstick: a page holding one input in the site's own font (the bold
// face if it carries several), done the fastest way a page can, and the way
// the page does it: the style inline, the face inside it as a data: URL
// where the page's style carries it there (the page's own @font-face rule,
// so the same descriptors), else from a file, preloaded. Its input plays the
// role the timings wait for, holding a result from the start. Returns its
// folder and what the face is.
export async function makeBarePage(site) {
  const root = await mkdtemp(join(tmpdir(), 'bare-page-'));
  const style = (await readFile(join(site, 'index.html'), 'utf8')).match(/<style>([\s\S]*?)<\/style>/)?.[1] ?? '';
  const inside = [...style.matchAll(/@font-face\s*{[^}]*}/g)].map((m) => m[0])
    .find((face) => /font-weight:\s*(700|bold)/.test(face) && /url\("data:font\/woff2;base64,/.test(face));
  let font;
  let face;
  let preload = '';
  if (inside) {
    font = 'the bold face inside the style, as the page carries it';
    face = inside.replace(/font-family:[^;]*;/, 'font-family:Bare;');
  } else {
    const fonts = (await readdir(site, { recursive: true })).filter((f) => f.endsWith('.woff2'));
    if (fonts.length === 0) throw new Error(`no .woff2 in ${site}`);
    font = fonts.find((f) => /bold/i.test(f)) ?? fonts[0];
    await copyFile(join(site, font), join(root, 'font.woff2'));
    face = '@font-face{font-family:Bare;src:url(font.woff2) format("woff2")}';
    preload = '<link rel="preload" href="font.woff2" as="font" type="font/woff2" crossorigin>\n';
  }
  await writeFile(
    join(root, 'index.html'),
    `<!doctype html>
<html lang="ru"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Bare</title>
<meta name="description" content="One field in the calculator's font.">
${preload}<style>${face}
body{margin:0;background:${colour('window')}}input{font:bold 11px Bare;color:${colour('text')};background:${colour('edit')}}</style>
</head><body><input data-role="${resultRole}" value="1" aria-label="Bare"></body></html>
`,
  );
  return { root, font };
}

// The page's own markup and style without its script: a copy of the site
// whose page has no module script, so that what the content costs shows
// apart from what the code costs. It goes beside a copy of the host's
// configuration, as the site does, and its compressed copies are made anew.
// Returns its folder (the copy of the site) and a function that removes it.
export async function makeScriptlessSite(site) {
  const top = await mkdtemp(join(tmpdir(), 'scriptless-'));
  const root = join(top, 'web');
  await cp(site, root, { recursive: true });
  const beside = resolve(site, '..', 'nginx');
  if (existsSync(beside)) await cp(beside, join(top, 'nginx'), { recursive: true });
  const page = join(root, 'index.html');
  const html = await readFile(page, 'utf8');
  const without = html.replace(/<script type="module"[^>]*><\/script>\n?/, '');
  if (without === html) throw new Error(`no module script in ${page}`);
  await writeFile(page, without);
  writeCompressedCopies(page, Buffer.from(without, 'utf8'));
  return { root, remove: () => rm(top, { recursive: true }) };
}
