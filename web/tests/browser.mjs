// What the browser tests share: Debian's Chromium driven by puppeteer-core,
// the built site served on the loopback interface, and the native oracles
// the page is held against.
import puppeteer from 'puppeteer-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { before, after } from 'node:test';
import { serve } from './server.mjs';

export const site = process.env.SITE;
if (!site) throw new Error('SITE names the built site folder');
export const shots = process.env.SHOTS ?? '/tmp';
mkdirSync(shots, { recursive: true });

export { serve };

// The built site served and a browser started before a test file's tests,
// both stopped after them: { server, browser }.
export function siteInBrowser() {
  const session = {};
  before(async () => {
    session.server = await serve(site);
    session.browser = await launch();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}

export function launch(options = {}) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    // As root Chromium runs only without its sandbox.
    args: ['--no-sandbox', '--headless=new'],
    headless: true,
    ...options,
  });
}

// A fresh page at url with the module loaded and the fonts in; console
// errors, page errors, failed requests and CSP reports are collected in
// problems, every requested address in requests.
export async function openPage(browser, url, { viewport = { width: 1280, height: 800 } } = {}) {
  const page = await browser.newPage();
  const problems = [];
  const requests = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('requestfailed', (r) => problems.push(`failed: ${r.url()}`));
  page.on('request', (r) => requests.push(r.url()));
  page.on('dialog', (d) => { problems.push(`script dialog: ${d.message()}`); d.dismiss(); });
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (e) => {
      console.error(`CSP: ${e.violatedDirective} ${e.blockedURI}`);
    });
  });
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready);
  return { page, problems, requests };
}

export const fieldIds = {
  level: 'sEdit1', endurance: 'sEdit2', strength: 'sEdit3', intellect: 'sEdit4', agility: 'sEdit5',
};

// Puts a case's texts in the fields and picks its class, as typing would
// leave them.
export async function fill(page, c) {
  await page.evaluate((c, ids) => {
    document.getElementById('sComboBox1').selectedIndex = c.cls;
    for (const [key, id] of Object.entries(ids)) {
      if (key in c) document.getElementById(id).value = c[key];
    }
  }, c, fieldIds);
}

// What the window shows that an action can change.
export function shown(page) {
  return page.evaluate(() => {
    const v = (id) => document.getElementById(id).value;
    return {
      cls: document.getElementById('sComboBox1').selectedIndex,
      fields: ['sEdit1', 'sEdit2', 'sEdit3', 'sEdit4', 'sEdit5'].map(v),
      summary: document.getElementById('sLabel10').textContent,
      lifeForce: v('sEdit6'),
      magicEnergy: v('sEdit7'),
      freePoints: v('sEdit8'),
    };
  });
}

// The error box as a reader meets it, or null while it is closed.
export function errorBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('errorBox');
    if (!box.open) return null;
    const message = document.getElementById('errorMessage');
    const typed = message.querySelector('bdi');
    return {
      modal: box.matches(':modal'),
      text: message.textContent,
      typed: typed ? typed.textContent : null,
      elements: [...message.querySelectorAll('*')].map((e) => e.localName),
      focused: document.activeElement?.id,
    };
  });
}

export function waitForBox(page, open = true) {
  return page.waitForFunction((open) => document.getElementById('errorBox').open === open,
    { timeout: 5000 }, open);
}

// The native core's answers: cases of {cls, level, endurance, strength,
// intellect, agility} in, the oracle's JSON out, one per case.
export function nativeAccept(cases) {
  const input = cases.map((c) => [c.cls, c.level, c.endurance, c.strength, c.intellect, c.agility]
    .join('\n')).join('\n') + '\n';
  const out = execFileSync(process.env.ACCEPT_CLI, { input, encoding: 'utf8' });
  return out.trim().split('\n').map((line) => JSON.parse(line));
}

// The desktop window as built: its controls, tab chain and, with a path, a
// picture of it; accept names a case to press Accept with first.
export function desktopWindow({ picture, accept } = {}) {
  const args = [];
  if (accept) {
    args.push('--accept', String(accept.cls), accept.level, accept.endurance, accept.strength,
      accept.intellect, accept.agility);
  }
  if (picture) args.push(picture);
  // Qt's talk on stderr is shown only if the tool fails.
  return JSON.parse(execFileSync(process.env.LAYOUT_DUMP, args,
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }));
}

// Pixels that differ between two pictures of one size, those that differ by
// more than 8 levels in a channel (beyond a gradient's rounding), and the
// largest difference of one colour channel.
export function pixelDifference(a, b) {
  const raw = (file) => execFileSync('convert', [file, '-alpha', 'off', '-depth', '8', 'rgb:-'],
    { maxBuffer: 1 << 26 });
  const size = (file) => execFileSync('identify', ['-format', '%w %h', file], { encoding: 'utf8' });
  if (size(a) !== size(b)) throw new Error(`sizes differ: ${size(a)} and ${size(b)}`);
  const [x, y] = [raw(a), raw(b)];
  let pixels = 0;
  let visible = 0;
  let largest = 0;
  for (let i = 0; i < x.length; i += 3) {
    const d = Math.max(Math.abs(x[i] - y[i]), Math.abs(x[i + 1] - y[i + 1]),
      Math.abs(x[i + 2] - y[i + 2]));
    if (d > 0) ++pixels;
    if (d > 8) ++visible;
    largest = Math.max(largest, d);
  }
  return { pixels, visible, of: x.length / 3, largest };
}
