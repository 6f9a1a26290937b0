// What the browser tests share: Debian's Chromium driven by puppeteer-core,
// the built site served on the loopback interface, and the native oracles.
import puppeteer from 'puppeteer-core';
import { execFileSync } from 'node:child_process';
import { serve } from './server.mjs';

export const site = process.env.SITE;
if (!site) throw new Error('SITE names the built site folder');

export function launch(options = {}) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    // As root Chromium runs only without its sandbox.
    args: ['--no-sandbox', '--headless=new', '--font-render-hinting=none'],
    headless: true,
    ...options,
  });
}

export { serve };

// A fresh page on the site, the module loaded; console errors and failed
// requests are collected for the test to check.
export async function openPage(browser, url, { viewport = { width: 1280, height: 800 } } = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('requestfailed', (r) => problems.push(`failed: ${r.url()}`));
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready);
  return { page, problems };
}

// The native core's answer for each case: {cls, level, endurance, strength,
// intellect, agility} in, the oracle's JSON out.
export function nativeAccept(cases) {
  const input = cases.map((c) => [c.cls, c.level, c.endurance, c.strength, c.intellect, c.agility]
    .join('\n')).join('\n') + '\n';
  const out = execFileSync(process.env.ACCEPT_CLI, { input, encoding: 'utf8' });
  return out.trim().split('\n').map((line) => JSON.parse(line));
}

// The desktop window as built: its controls, tab chain and, with a path, a
// picture of it.
export function desktopWindow(picture) {
  const args = picture ? [picture] : [];
  return JSON.parse(execFileSync(process.env.LAYOUT_DUMP, args, { encoding: 'utf8' }));
}
