// One small driver for the three browser engines, so a test says what a user
// does (type, pick, click, press a key) and reads what the page shows, without
// caring whether Chromium or Firefox ESR (puppeteer-core, CDP or WebDriver
// BiDi) or WebKitGTK (its WebKitWebDriver, plain W3C WebDriver) runs it.
// Controls are named by CSS selectors; byRole gives the one of a role.
import { launchChromium, launchFirefox, roles, startWebKitDriver } from './harness.mjs';

export const engineNames = ['chromium', 'firefox', 'webkit'];

// reader: the reader's settings, as launchFirefox and launchChromium take them.
export async function openEngine(name, { width = 1280, height = 800, reader = {} } = {}) {
  if (name === 'webkit') return openWebKit(width, height);
  const browser = await (name === 'firefox' ? launchFirefox(reader) : launchChromium({}, reader));
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  return {
    name,
    page,
    goto: async (url) => {
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForFunction(boldFaceIn, { timeout: 10000 });
      // Fitted to the viewport as the browser draws it.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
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

// Whether the page's bold face, in which the window's every text is set, is
// in. Until then (under load, some time after the page's load event) the
// text is drawn in a stand-in face, with other widths and other pixels.
const boldFaceIn = () => document.fonts.check(`700 ${getComputedStyle(document.body).fontSize} "Zarvin Sans Condensed"`);

// W3C WebDriver key codes for the keys the tests press.
const webDriverKeys = { Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Space: ' ' };

async function openWebKit(width, height) {
  const driver = await startWebKitDriver();
  const base = driver.url;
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
        driver.stop();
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
  // The window is sized so that its viewport, not its outer frame, has the
  // size asked for. The page learns of a new size only some time after the
  // driver's answer, so each step waits until the page sees it: measured
  // before, the viewport could still change under the test (by a pixel, and
  // the window by half of one).
  const viewport = () => run(() => [innerWidth, innerHeight], []);
  async function setViewport(w, h) {
    let [iw, ih] = await viewport();
    for (let tries = 0; iw !== w || ih !== h; ++tries) {
      if (tries === 5) throw new Error(`WebKit's viewport stays ${iw}x${ih}, not ${w}x${h}`);
      const outer = await call('GET', `${s}/window/rect`);
      await call('POST', `${s}/window/rect`, { width: outer.width + w - iw, height: outer.height + h - ih });
      const before = [iw, ih];
      for (let wait = 0; wait < 40 && iw === before[0] && ih === before[1]; ++wait) {
        await new Promise((done) => setTimeout(done, 25));
        [iw, ih] = await viewport();
      }
    }
  }
  await setViewport(width, height);
  return {
    name: 'webkit',
    async goto(url) {
      await call('POST', `${s}/url`, { url });
      await waitForIn(run, boldFaceIn);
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
        driver.stop();
      }
    },
  };
}

// Waits until fn (run in the page) returns something truthy, and returns it.
export function waitFor(engine, fn, { timeout = 10000, args = [] } = {}) {
  return waitForIn((f, a) => engine.evaluate(f, ...a), fn, { timeout, args });
}

async function waitForIn(evaluate, fn, { timeout = 10000, args = [] } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await evaluate(fn, args);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// What the window shows: the class, the text of every field by its role
// (the typed ones and those Accept writes) and the summary.
export function readWindow(engine) {
  const { inputs, outputs } = roles();
  return engine.evaluate((fieldRoles) => {
    const control = (role) => document.querySelector(`[data-role="${role}"]`);
    const list = control('classList');
    return {
      classIndex: list.selectedIndex,
      className: list.options[list.selectedIndex]?.text,
      fields: Object.fromEntries(fieldRoles.map(control).filter((c) => c.localName === 'input')
        .map((c) => [c.dataset.role, c.value])),
      summary: control('summary').textContent,
    };
  }, [...inputs, ...outputs]);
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

// The role of the control with the focus, or its id where it plays none.
export const focused = (engine) =>
  engine.evaluate(() => document.activeElement?.dataset.role ?? document.activeElement?.id ?? null);
