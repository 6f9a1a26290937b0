// The page against the desktop window: what it shows at start, where every
// control stands and the role it plays, the keyboard's order, the names
// readers hear, Reset, a phone's screen, and a picture of the window and of
// the error box, each beside the desktop's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import {
  siteInBrowser, shots, openPage, fill, shown, desktopWindow, pixelDifference, byRole, roles, classCaptions,
  waitForBox, settled,
} from './browser.mjs';

const session = siteInBrowser();

// Each control's box in the client area, its text, whether it is enabled and
// the role the page gives it.
function pageControls(page, names) {
  return page.evaluate((names) => {
    const client = document.getElementById('clientArea').getBoundingClientRect();
    return Object.fromEntries(names.map((name) => {
      const e = document.getElementById(name);
      const r = e.getBoundingClientRect();
      let text = e.textContent;
      if (e.localName === 'input') text = e.value;
      if (e.localName === 'select') text = e.selectedOptions[0].textContent;
      if (e.classList.contains('group')) text = e.querySelector(':scope > .caption')?.textContent ?? '';
      return [name, {
        left: r.left - client.left, top: r.top - client.top, width: r.width, height: r.height,
        text, enabled: !e.disabled, role: e.dataset.role ?? '',
      }];
    }));
  }, names);
}

function compareGeometry(desktop, onPage) {
  for (const d of desktop.controls) {
    const p = onPage[d.name];
    const where = `${d.name}: page ${JSON.stringify(p)} desktop ${JSON.stringify(d)}`;
    assert.equal(p.left, d.left, where);
    assert.equal(p.top, d.top, where);
    assert.equal(p.height, d.height, where);
    // A label's width is its text's, which two rasterisers measure apart.
    if (d.name.startsWith('sLabel')) assert.ok(Math.abs(p.width - d.width) <= 1, where);
    else assert.equal(p.width, d.width, where);
    assert.equal(p.text, d.text, where);
    assert.equal(p.enabled, d.enabled, where);
    assert.equal(p.role, d.role, where);
  }
}

test('the start state, every control and the window match the desktop window', async () => {
  const desktop = desktopWindow({ picture: join(shots, 'desktop-start.png') });
  const { page, problems } = await openPage(session.browser, session.server.url);
  const onPage = pageControls(page, desktop.controls.map((c) => c.name));
  compareGeometry(desktop, await onPage);
  const window = await page.evaluate(() => {
    const f = document.getElementById('Form1').getBoundingClientRect();
    const c = document.getElementById('clientArea').getBoundingClientRect();
    return {
      width: f.width, height: f.height, clientLeft: c.left - f.left, clientTop: c.top - f.top,
      clientWidth: c.width, clientHeight: c.height, title: document.title,
      caption: document.querySelector('#titleBar h1').textContent,
      focused: document.activeElement.id,
    };
  });
  assert.ok(desktop.focused, 'the desktop window opens with a field focused');
  assert.deepEqual(window, {
    width: desktop.windowWidth, height: desktop.windowHeight,
    clientLeft: desktop.clientLeft, clientTop: desktop.clientTop,
    clientWidth: desktop.clientWidth, clientHeight: desktop.clientHeight,
    title: 'Zarvin Calculator', caption: 'Zarvin Calculator by Drenal',
    focused: desktop.focused,
  });
  // Each role is played by one control, the one the layout names, under the
  // link key the layout gives it.
  const { roles: table } = roles();
  const players = await page.evaluate(() => [...document.querySelectorAll('[data-role]')]
    .map((e) => ({ role: e.dataset.role, control: e.id, link: e.dataset.link ?? null })));
  assert.deepEqual(
    Object.fromEntries(players.map(({ role, ...rest }) => [role, rest])),
    Object.fromEntries(Object.entries(table)
      .map(([role, { control, link }]) => [role, { control, link: link ?? null }])),
  );
  assert.equal(players.length, Object.keys(table).length);
  assert.deepEqual(await shown(page), {
    cls: 0, fields: ['1', '5', '5', '5', '5'], summary: '', lifeForce: '', magicEnergy: '',
    freePoints: '',
  });
  assert.deepEqual(problems, []);
  await page.close();
});

test('the summary expands its tabs to the desktop label\'s stops', async () => {
  const cases = [
    { cls: 0, level: '1', endurance: '5', strength: '5', intellect: '5', agility: '5' },
    { cls: 3, level: '7', endurance: '20', strength: '5', intellect: '9', agility: '41' },
    { cls: 5, level: '30', endurance: '-7', strength: '3', intellect: '-1', agility: '-20' },
    { cls: 1, level: '2147483647', endurance: '-2147483648', strength: '0', intellect: '$7FFFFFFF', agility: '-2147483648' },
  ];
  const { page } = await openPage(session.browser, session.server.url);
  for (const c of cases) {
    const desktop = desktopWindow({ accept: c });
    await fill(page, c);
    await page.click(byRole('accept'));
    const written = desktop.controls.filter((d) => roles().outputs.includes(d.role));
    assert.equal(written.length, 4);
    const onPage = await pageControls(page, written.map((d) => d.name));
    compareGeometry({ controls: written }, onPage);
  }
  await page.close();
});

test('the keyboard visits the controls in the desktop window\'s order', async () => {
  const desktop = desktopWindow();
  const { page } = await openPage(session.browser, session.server.url);
  await page.focus(`#${desktop.tabChain[0]}`);
  const visited = [await page.evaluate(() => document.activeElement.id)];
  for (let i = 1; i < desktop.tabChain.length; ++i) {
    await page.keyboard.press('Tab');
    visited.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(visited, desktop.tabChain);
  // And back again.
  for (let i = desktop.tabChain.length - 2; i >= 0; --i) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.id), desktop.tabChain[i]);
  }
  await page.close();
});

test('readers hear each field by its label, as on the desktop; the list offers the core\'s classes', async () => {
  const desktop = desktopWindow();
  const { page } = await openPage(session.browser, session.server.url);
  const named = desktop.controls.filter((c) => c.accessibleName);
  assert.ok(named.length >= 9);
  for (const c of named) {
    const node = await page.accessibility.snapshot({ root: await page.$(`#${c.name}`) });
    assert.equal(node.name, c.accessibleName, c.name);
  }
  // The list offers exactly the core's classes.
  const options = await page.evaluate(() => [...document.querySelector('[data-role="classList"]').options]
    .map((o) => o.textContent));
  assert.deepEqual(options, classCaptions());
  await page.close();
});

test('Reset puts the starting texts back, keeps the class and takes the build off the address', async () => {
  const { page } = await openPage(session.browser, session.server.url);
  await fill(page, { cls: 3, level: '7', endurance: '20', strength: '5', intellect: '9', agility: '41' });
  await page.click(byRole('accept'));
  assert.equal((await shown(page)).freePoints, '-25');
  assert.match(await page.evaluate(() => location.search), /agility=41/);
  await page.click(byRole('reset'));
  assert.deepEqual(await shown(page), {
    cls: 3, fields: ['1', '5', '5', '5', '5'], summary: '', lifeForce: '', magicEnergy: '',
    freePoints: '',
  });
  // The address no longer carries the build, so a reload does not bring it back.
  assert.equal(await page.evaluate(() => location.href), session.server.url);
  await page.reload({ waitUntil: 'load' });
  assert.equal((await shown(page)).lifeForce, '');
  await page.close();
});

test('a phone shows the whole window without sideways scrolling, and taps work', async () => {
  for (const viewport of [
    { width: 360, height: 640 },
    { width: 320, height: 568 },
  ]) {
    const { page, problems } = await openPage(session.browser, session.server.url, {
      viewport: {
        width: viewport.width, height: viewport.height, isMobile: true, hasTouch: true,
        deviceScaleFactor: 2,
      },
    });
    const fit = await page.evaluate(() => {
      const r = document.getElementById('Form1').getBoundingClientRect();
      const root = document.documentElement;
      return {
        left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width,
        scrollWidth: root.scrollWidth, clientWidth: root.clientWidth,
        viewport: document.querySelector('meta[name=viewport]').content,
        inputModes: [...document.querySelectorAll('input')].map((i) => i.inputMode),
      };
    });
    const where = `${viewport.width}x${viewport.height}: ${JSON.stringify(fit)}`;
    assert.ok(fit.scrollWidth <= fit.clientWidth, where);
    assert.ok(fit.left >= 0 && fit.right <= viewport.width, where);
    assert.ok(fit.top >= 0 && fit.bottom <= viewport.height, where);
    if (viewport.width >= 350) assert.equal(fit.width, 330, where);
    else assert.ok(fit.width < 330 && fit.width > 280, where);
    // Zoom stays the reader's, and the keyboard can type signs and hex.
    assert.doesNotMatch(fit.viewport, /user-scalable|maximum-scale/);
    assert.deepEqual(new Set(fit.inputModes), new Set(['text']));
    await page.tap(byRole('accept'));
    await page.waitForFunction(() => document.querySelector('[data-role="lifeForce"]').value === '75');
    await page.screenshot({ path: join(shots, `phone-${viewport.width}.png`) });
    assert.deepEqual(problems, []);
    await page.close();
  }
});

test('without scripts the window says, in its skin, that it needs them', async () => {
  const page = await session.browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(session.server.url, { waitUntil: 'load' });
  const seen = await page.evaluate(() => {
    const box = document.querySelector('.noscript-box');
    const r = box?.getBoundingClientRect();
    return {
      role: box?.getAttribute('role'),
      text: box?.querySelector('.message').textContent,
      inside: !!r && r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight,
      window: !!document.getElementById('Form1').offsetWidth,
    };
  });
  assert.deepEqual(seen, {
    role: 'alert',
    text: 'Для расчёта нужен JavaScript: включите его в браузере и обновите страницу.',
    inside: true,
    window: true,
  });
  await page.close();
  // With scripts, nothing of it shows.
  const { page: scripted } = await openPage(session.browser, session.server.url);
  assert.equal(await scripted.$('.noscript-box'), null);
  await scripted.close();
});

test('the page beside the desktop window', async (t) => {
  const c = { cls: 3, level: '7', endurance: '20', strength: '5', intellect: '9', agility: '41' };
  for (const [name, accept] of [['start', null], ['druid', c]]) {
    const desktopShot = join(shots, `desktop-${name}.png`);
    desktopWindow({ picture: desktopShot, accept });
    const { page } = await openPage(session.browser, session.server.url);
    if (accept) {
      await fill(page, accept);
      await page.evaluate(() => document.querySelector('[data-role="accept"]').click());
      await page.focus(byRole('level'));
    }
    const pageShot = join(shots, `page-${name}.png`);
    await (await page.$('#Form1')).screenshot({ path: pageShot });
    await page.close();
    execFileSync('convert', [pageShot, desktopShot, '+append', join(shots, `side-${name}.png`)]);
    const d = pixelDifference(pageShot, desktopShot);
    t.diagnostic(`${name}: ${d.pixels} of ${d.of} pixels differ, ${d.visible} by more than 8 `
      + `levels, by at most ${d.largest} in a channel`);
    // Text rasterisers differ; the boxes, colours and places must not.
    assert.ok(d.pixels < d.of / 10, JSON.stringify(d));
  }
});

// The first frame is drawn before the message boxes' sheet arrives: the
// window must look the same without it.
test('the window is drawn whole by the page\'s own style, without the boxes\' sheet', async () => {
  const boxSheet = /\/message-box\.[0-9a-f]+\.css$/;
  for (const viewport of [{ width: 1280, height: 800 }, { width: 360, height: 640 }]) {
    // Each in a fresh profile, so no cache answers for the sheet.
    const picture = async (withBoxes) => {
      const context = await session.browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(viewport);
      const refused = [];
      if (!withBoxes) {
        await page.setRequestInterception(true);
        page.on('request', (r) => {
          if (boxSheet.test(r.url())) {
            refused.push(r.url());
            r.abort();
          } else {
            r.continue();
          }
        });
      }
      await page.goto(session.server.url, { waitUntil: 'load' });
      await page.evaluate(() => document.fonts.ready);
      await settled(page);
      const file = join(shots, `window-${viewport.width}-${withBoxes ? 'whole' : 'own-style'}.png`);
      await page.screenshot({ path: file });
      await context.close();
      if (!withBoxes) assert.equal(refused.length, 1, 'the page links the boxes\' sheet once');
      return file;
    };
    const d = pixelDifference(await picture(true), await picture(false));
    assert.equal(d.pixels, 0, `${viewport.width}×${viewport.height}: ${JSON.stringify(d)}`);
  }
});

test('the error box beside the desktop\'s', async (t) => {
  const c = { cls: 0, level: '1', endurance: '5', strength: '5', intellect: '5', agility: 'abc' };
  const desktopShot = join(shots, 'desktop-error.png');
  desktopWindow({ accept: c, errorBox: desktopShot });
  const { page } = await openPage(session.browser, session.server.url);
  await fill(page, c);
  await page.click(byRole('accept'));
  await waitForBox(page);
  // The pointer off OK, and its caption faded back; the box's face loaded.
  await page.mouse.move(0, 0);
  await new Promise((done) => setTimeout(done, 400));
  await page.evaluate(() => document.fonts.ready);
  const pageShot = join(shots, 'page-error.png');
  await (await page.$('#errorBox')).screenshot({ path: pageShot });
  const icon = await page.$eval('#errorBox .message-icon', (e) => {
    const [r, box] = [e.getBoundingClientRect(), e.closest('dialog').getBoundingClientRect()];
    return { left: r.left - box.left, top: r.top - box.top, width: r.width, height: r.height };
  });
  await page.close();
  execFileSync('convert', [pageShot, desktopShot, '+append', join(shots, 'side-error.png')]);
  // Throws where the boxes' sizes differ.
  const whole = pixelDifference(pageShot, desktopShot);
  const inIcon = pixelDifference(pageShot, desktopShot, icon);
  for (const [name, d] of [['error box', whole], ['its icon', inIcon]]) {
    t.diagnostic(`${name}: ${d.pixels} of ${d.of} pixels differ, ${d.visible} by more than 8 `
      + `levels, by at most ${d.largest} in a channel`);
  }
  // Measured: about 1500 of 27600 pixels differ by more than 8 levels, some
  // 800 of them in the title bar (the page's shows the icon, the desktop's
  // the close button) and 600 in the two rasterisers' text. As for the
  // window, a tenth of the box is gross: a box laid out or coloured apart.
  assert.ok(whole.visible < whole.of / 10, JSON.stringify(whole));
  // The icon is drawn from the same shapes on both sides: only the
  // antialiasing along the disc's rim and the cross's sides differs, about
  // 60 of its 1024 pixels by more than 8 levels. A missing, moved or
  // recoloured disc or cross changes hundreds; an eighth is gross.
  assert.ok(inIcon.visible < inIcon.of / 8, JSON.stringify(inIcon));
});
