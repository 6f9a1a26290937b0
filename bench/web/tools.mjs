// What the web benchmarks share: the site's folder, the test tools installed
// under web/ (npm ci there), and Debian's Chromium.
import { existsSync } from 'node:fs';
import { copyFile, mkdtemp, readFile, readdir, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

export const repo = resolve(new URL('../..', import.meta.url).pathname);
const fromWeb = createRequire(resolve(repo, 'web', 'package.json'));

export async function webModule(name) {
  return (await import(pathToFileURL(fromWeb.resolve(name)))).default;
}

export function siteFromArgs() {
  const site = resolve(process.argv[2] ?? resolve(repo, 'dist', 'web'));
  if (!existsSync(resolve(site, 'index.html'))) throw new Error(`no site in ${site}: run sh web/build.sh first`);
  return site;
}

// As root Chromium refuses to start with its sandbox.
export const chromiumFlags = ['--headless=new', '--no-sandbox'];

export async function launchChromium() {
  const puppeteer = await webModule('puppeteer-core');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
}

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

export const pad = (text, width) => String(text).padStart(width);

// The yardstick: a page holding one input in the site's own font (the bold
// face if it carries several), done the fastest way a page can: the font
// preloaded, the style inline. Returns its folder and the font's name.
// A colour of the page's skin, as CSS.
const skin = JSON.parse(await readFile(new URL('../../resources/skin/tv-b.json', import.meta.url), 'utf8'));
const colour = (name) => `rgb(${skin.colors[name].join(' ')})`;

export async function makeBarePage(site) {
  const fonts = (await readdir(site, { recursive: true })).filter((f) => f.endsWith('.woff2'));
  if (fonts.length === 0) throw new Error(`no .woff2 in ${site}`);
  const font = fonts.find((f) => /bold/i.test(f)) ?? fonts[0];
  const root = await mkdtemp(join(tmpdir(), 'bare-page-'));
  await copyFile(join(site, font), join(root, 'font.woff2'));
  await writeFile(
    join(root, 'index.html'),
    `<!doctype html>
<html lang="ru"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Bare</title>
<meta name="description" content="One field in the calculator's font.">
<link rel="preload" href="font.woff2" as="font" type="font/woff2" crossorigin>
<style>@font-face{font-family:Bare;src:url(font.woff2) format("woff2")}
body{margin:0;background:${colour('window')}}input{font:bold 11px Bare;color:${colour('text')};background:${colour('edit')}}</style>
</head><body><input id="sEdit6" value="1" aria-label="Bare"></body></html>
`,
  );
  return { root, font };
}
