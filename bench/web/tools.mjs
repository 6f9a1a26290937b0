// What the web benchmarks share: the site's folder, the test tools installed
// under web/ (npm ci there), and Debian's Chromium.
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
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
