// One small driver for the three browser engines, so a test says what a user
// does (type, pick, click, press a key) and reads what the page shows, without
// caring whether Chromium or Firefox ESR (puppeteer-core, CDP or WebDriver
// BiDi) or WebKitGTK (its WebKitWebDriver, plain W3C WebDriver) runs it.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));

// The built site: SITE (as CTest sets it), else dist/web of the checkout.
export function siteRoot() {
  const root = resolve(process.env.SITE ?? join(here, '..', '..', 'dist', 'web'));
  if (!existsSync(join(root, 'index.html'))) {
    throw new Error(`no site in ${root}: run sh web/build.sh or set SITE`);
  }
  return root;
}

export const engineNames = ['chromium', 'firefox', 'webkit'];

export async function openEngine(name, { width = 1280, height = 800 } = {}) {
  if (name === 'webkit') return openWebKit(width, height);
  const browser = await puppeteer.launch(
    name === 'firefox'
      ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true }
      : // As root Chromium refuses to start with its sandbox.
        { browser: 'chrome', executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] },
  );
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  return {
    name,
    page,
    goto: async (url) => {
      await page.goto(url, { waitUntil: 'load' });
    },
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    async type(selector, text) {
      await page.$eval(selector, (el) => {
        el.value = '';
      });
      await page.type(selector, text);
    },
    select: (selector, index) =>
      page.$eval(
        selector,
        (el, i) => {
          el.selectedIndex = i;
          el.dispatchEvent(new Event('change', { bubbles: true }));
        },
        index,
      ),
    click: (selector) => page.click(selector),
    press: (key) => page.keyboard.press(key),
    pointerAway: () => page.mouse.move(0, 0),
    screenshot: (path) => page.screenshot({ path }),
    setViewport: (w, h) => page.setViewport({ width: w, height: h }),
    close: () => browser.close(),
  };
}

// W3C WebDriver key codes for the keys the tests press.
const webDriverKeys = { Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Space: ' ' };

async function freePort() {
  return new Promise((done) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

async function openWebKit(width, height) {
  const port = await freePort();
  // WebKitGTK needs a display even when driven; without one it gets a private Xvfb.
  const command = process.env.DISPLAY ? ['WebKitWebDriver'] : ['xvfb-run', '-a', 'WebKitWebDriver'];
  // Its own process group, so that closing ends Xvfb and the browser with it.
  const driver = spawn(command[0], [...command.slice(1), `--port=${port}`], { stdio: 'ignore', detached: true });
  const stopDriver = () => {
    try {
      process.kill(-driver.pid);
    } catch {
      // already gone
    }
  };
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const response = await fetch(base + path, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${JSON.stringify(reply.value)}`);
    return reply.value;
  }
  let session;
  for (let tries = 0; !session; ++tries) {
    try {
      session = await call('POST', '/session', { capabilities: { alwaysMatch: { browserName: 'MiniBrowser' } } });
    } catch (error) {
      if (tries > 100) {
        stopDriver();
        throw error;
      }
      await new Promise((done) => setTimeout(done, 100));
    }
  }
  const s = `/session/${session.sessionId}`;
  const run = (fn, args) =>
    call('POST', `${s}/execute/sync`, { script: `return (${fn}).apply(null, arguments)`, args });
  const element = async (selector) =>
    Object.values(await call('POST', `${s}/element`, { using: 'css selector', value: selector }))[0];
  // The window is sized so that its viewport, not its outer frame, has the size asked for.
  async function setViewport(w, h) {
    await call('POST', `${s}/window/rect`, { width: w, height: h });
    const [iw, ih] = await run(() => [innerWidth, innerHeight], []);
    await call('POST', `${s}/window/rect`, { width: w + (w - iw), height: h + (h - ih) });
  }
  await setViewport(width, height);
  return {
    name: 'webkit',
    async goto(url) {
      await call('POST', `${s}/url`, { url });
    },
    evaluate: (fn, ...args) => run(fn, args),
    async type(selector, text) {
      const id = await element(selector);
      await call('POST', `${s}/element/${id}/clear`, {});
      if (text !== '') await call('POST', `${s}/element/${id}/value`, { text });
    },
    select: (selector, index) =>
      run(
        (sel, i) => {
          const el = document.querySelector(sel);
          el.selectedIndex = i;
          el.dispatchEvent(new Event('change', { bubbles: true }));
        },
        [selector, index],
      ),
    async click(selector) {
      await call('POST', `${s}/element/${await element(selector)}/click`, {});
    },
    async press(key) {
      const value = webDriverKeys[key] ?? key;
      await call('POST', `${s}/actions`, {
        actions: [{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }],
      });
      await call('DELETE', `${s}/actions`);
    },
    // Two moves: an element click does not update the driver's idea of where
    // the pointer is, so a move to where it last put it would be skipped.
    async pointerAway() {
      const move = (x) => ({ type: 'pointerMove', x, y: 0, origin: 'viewport' });
      await call('POST', `${s}/actions`, {
        actions: [{ type: 'pointer', id: 'mouse', actions: [move(1), move(0)] }],
      });
    },
    async screenshot(path) {
      const { writeFile } = await import('node:fs/promises');
      await writeFile(path, Buffer.from(await call('GET', `${s}/screenshot`), 'base64'));
    },
    setViewport,
    async close() {
      try {
        await call('DELETE', s);
      } finally {
        stopDriver();
      }
    },
  };
}

// Waits until fn (run in the page) returns something truthy, and returns it.
export async function waitFor(engine, fn, { timeout = 10000, args = [] } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await engine.evaluate(fn, ...args);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// What the window shows: the class, every field's text and the summary.
export function readWindow(engine) {
  return engine.evaluate(() => {
    const fields = {};
    for (let i = 1; i <= 8; ++i) fields[`sEdit${i}`] = document.getElementById(`sEdit${i}`).value;
    const list = document.getElementById('sComboBox1');
    return {
      classIndex: list.selectedIndex,
      className: list.options[list.selectedIndex]?.text,
      fields,
      summary: document.getElementById('sLabel10').textContent,
    };
  });
}

// The open modal box, or null: its role, its name, its text, where the focus is.
export function readErrorBox(engine) {
  return engine.evaluate(() => {
    const box = document.querySelector('dialog[open]');
    if (!box) return null;
    const named = (box.getAttribute('aria-labelledby') ?? '')
      .split(/\s+/)
      .map((id) => document.getElementById(id)?.textContent ?? '')
      .join(' ')
      .trim();
    return {
      role: box.getAttribute('role'),
      name: named || box.getAttribute('aria-label'),
      text: box.textContent,
      modal: box.matches(':modal'),
      focusInside: box.contains(document.activeElement),
      // Elements that markup from a typed text would have made.
      injected: document.querySelectorAll('[onerror], img[src="x"]').length,
    };
  });
}

export const focusedId = (engine) => engine.evaluate(() => document.activeElement?.id ?? null);
