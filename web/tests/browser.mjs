// What the Chromium tests share: the built site served on the loopback
// interface to Chromium, the window read and filled by the layout's roles,
// and the picture comparison with the desktop.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { before, after } from 'node:test';
import { launchChromium, picture, roles, siteRoot } from './harness.mjs';
import { serve } from './server.mjs';

export {
  byRole, classCaptions, desktopWindow, launchChromium, nativeAccept, notAnInteger, roles,
} from './harness.mjs';
export { serve };

export const site = siteRoot();
export const shots = process.env.SHOTS ?? '/tmp';
mkdirSync(shots, { recursive: true });

// The built site served and a browser started before a test file's tests,
// both stopped after them: { server, browser }.
export function siteInBrowser() {
  const session = {};
  before(async () => {
    session.server = await serve(site);
    session.browser = await launchChromium();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}

// A fresh page at url with the module loaded and the fonts in; console
// errors, page errors, failed requests and CSP reports are collected in
// problems, every address asked for in requests (not the data: URL of the
// bold face inside the page's style, which asks nothing of anyone).
export async function openPage(browser, url, { viewport = { width: 1280, height: 800 } } = {}) {
  const page = await browser.newPage();
  const problems = [];
  const requests = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('requestfailed', (r) => problems.push(`failed: ${r.url()}`));
  page.on('request', (r) => { if (!r.url().startsWith('data:')) requests.push(r.url()); });
  page.on('dialog', (d) => { problems.push(`script dialog: ${d.message()}`); d.dismiss(); });
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (e) => {
      console.error(`CSP: ${e.violatedDirective} ${e.blockedURI}`);
    });
  });
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready);
  await settled(page);
  return { page, problems, requests };
}

// Once the browser has drawn two frames: the page fits the window to the
// viewport as it is drawn (a ResizeObserver's answer), which under load can
// come well after the load event.
export const settled = (page) => page.evaluate(() => new Promise((done) => {
  requestAnimationFrame(() => requestAnimationFrame(done));
}));

// Puts a case's texts in the fields and picks its class, as typing would
// leave them: { cls, level: '7', ... } by the roles of the fields.
export async function fill(page, c) {
  await page.evaluate((c, inputs) => {
    const control = (role) => document.querySelector(`[data-role="${role}"]`);
    control('classList').selectedIndex = c.cls;
    for (const role of inputs) {
      if (role in c) control(role).value = c[role];
    }
  }, c, roles().inputs);
}

// What the window shows that an action can change: the class, the typed
// fields in order, the summary and each field Accept writes, by its role.
export function shown(page) {
  const { inputs, outputs } = roles();
  return page.evaluate((inputs, outputs) => {
    const control = (role) => document.querySelector(`[data-role="${role}"]`);
    return {
      cls: control('classList').selectedIndex,
      fields: inputs.map((role) => control(role).value),
      summary: control('summary').textContent,
      ...Object.fromEntries(outputs.map(control).filter((c) => c.localName === 'input')
        .map((c) => [c.dataset.role, c.value])),
    };
  }, inputs, outputs);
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

// Pixels that differ between two pictures of one size, those that differ by
// more than 8 levels in a channel (beyond a gradient's rounding), and the
// largest difference of one colour channel; in the whole pictures, or in a
// { left, top, width, height } of both.
export function pixelDifference(a, b, part) {
  const size = (file) => execFileSync('identify', ['-format', '%w %h', file], { encoding: 'utf8' });
  if (size(a) !== size(b)) throw new Error(`sizes differ: ${size(a)} and ${size(b)}`);
  const [x, y] = [picture(a, part).rgb, picture(b, part).rgb];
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
