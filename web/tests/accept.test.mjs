// Accept on the page against the native core, for every class and a table
// of typed texts; the error box and what it does with the keyboard, focus,
// odd text and long text.
import { createServer } from 'node:http';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  siteInBrowser, openPage, fill, shown, errorBox, waitForBox, nativeAccept, notAnInteger, byRole,
} from './browser.mjs';
import { builtName } from './harness.mjs';

const session = siteInBrowser();

const sheet = (level, endurance, strength, intellect, agility) =>
  ({ level, endurance, strength, intellect, agility });

// Typed texts that give results: the game's examples and every form the
// field parser takes, with the edges of 32 bits.
const good = [
  sheet('1', '5', '5', '5', '5'),
  sheet('2', '5', '5', '5', '5'),
  sheet('15', '9', '9', '9', '9'),
  sheet('45', '1', '1', '1', '19'),
  sheet('10', '12', '5', '30', '8'),
  sheet('7', '20', '5', '9', '41'),
  sheet('30', '-7', '3', '-1', '-20'),
  sheet('9', '0', '0', '0', '-19'),
  sheet('0', '5', '5', '5', '5'),
  sheet('-3', '5', '5', '5', '5'),
  sheet(' 12', '$1F', 'x1F', '0x1F', '0X1f'),
  sheet('-0', '007', '+5', '$FFFFFFFF', '$80000000'),
  sheet('2147483647', '-2147483648', '99999999', '$7fffffff', '400000000'),
];
// Texts the parser rejects; the first bad one in the order agility,
// intellect, strength, endurance, level is the one named.
const bad = [
  sheet('1', '5', '5', '5', 'abc'),
  sheet('', '5', '5', '5', 'abc'),
  sheet('', '5', '5', '5', '5'),
  sheet('12 ', '5', '5', '5', '5'),
  sheet('1', '1.5', '5', '5', '5'),
  sheet('1', '5', '-$1F', '5', '5'),
  sheet('1', '5', '5', '$100000000', '5'),
  sheet('1', '5', '5', '2147483648', '5'),
  sheet('1', '5', '5', '5', '   '),
  sheet('1', '5', '5', '5', '+'),
  sheet('1', '5', '5', '5', '$'),
  sheet('1', '5', '5', '5', 'ten!'),
  sheet('1', '5', '5', '5', '1)'),
  sheet('1', '5', '5', '5', 'пять'),
  sheet('1', '5', '5', '5', 'שלום 123'),
  sheet('1', '5', '5', '5', '<b>x</b>'),
  sheet('1', '5', '5', '5', '😀 1'),
  sheet('1', '5', '5', '5', '"\\\'%s'),
];

test('Accept shows what the native core computes, for every class', async () => {
  const cases = [];
  for (let cls = 0; cls < 6; ++cls) {
    for (const s of [...good, ...bad]) cases.push({ cls, ...s });
  }
  const expected = nativeAccept(cases);
  const { page, problems } = await openPage(session.browser, session.server.url);
  for (const [i, c] of cases.entries()) {
    const name = JSON.stringify(c);
    await fill(page, c);
    const before = await shown(page);
    await page.click(byRole('accept'));
    const want = expected[i];
    if (want.results) {
      assert.equal(await errorBox(page), null, name);
      const now = await shown(page);
      assert.deepEqual(now, {
        ...before,
        summary: want.results.summary,
        lifeForce: want.results.lifeForce,
        magicEnergy: want.results.magicEnergy,
        freePoints: want.results.freePoints,
      }, name);
    } else {
      await waitForBox(page);
      const box = await errorBox(page);
      assert.equal(box.text, want.error.text, name);
      assert.equal(box.typed, want.error.quoted, name);
      assert.deepEqual(box.elements, ['bdi'], name);
      await page.keyboard.press('Escape');
      await waitForBox(page, false);
      assert.deepEqual(await shown(page), before, name);
    }
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('the error box: modal, named, closed by OK, Enter or Escape, focus back where it was', async () => {
  const { page } = await openPage(session.browser, session.server.url);
  await fill(page, { cls: 0, agility: 'abc' });
  for (const close of ['OK', 'Enter', 'Escape']) {
    // Reach Accept with the keyboard, as the focus then stands on it.
    await page.focus(byRole('agility'));
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
    await waitForBox(page);
    const box = await errorBox(page);
    assert.equal(box.text, notAnInteger('abc'));
    assert.equal(box.modal, true);
    assert.equal(box.focused, 'errorOk');
    const node = await page.accessibility.snapshot({ root: await page.$('#errorBox') });
    assert.equal(node.role, 'alertdialog');
    assert.equal(node.name, 'Zarvin Calculator');

    // The window behind takes neither clicks nor keys.
    await page.click(byRole('endurance'));
    await page.keyboard.type('9');
    assert.equal(await page.$eval(byRole('endurance'), (e) => e.value), '5');
    assert.equal(await page.evaluate(() => document.getElementById('errorBox').open), true);

    if (close === 'OK') await page.click('#errorOk');
    else await page.keyboard.press(close);
    await waitForBox(page, false);
    await page.waitForFunction(() => document.activeElement.dataset.role === 'accept', { timeout: 2000 });
  }
  // Opened with the mouse from a field's focus, it gives the focus back too.
  await page.focus(byRole('strength'));
  await page.evaluate(() => document.querySelector('[data-role="accept"]').click());
  await waitForBox(page);
  await page.keyboard.press('Enter');
  await waitForBox(page, false);
  await page.waitForFunction(() => document.activeElement.dataset.role === 'strength', { timeout: 2000 });
  await page.close();
});

test('typed text in the box: right-to-left kept apart, markup shown as text', async () => {
  const { page, problems } = await openPage(session.browser, session.server.url);
  await fill(page, { cls: 0, agility: 'שלום 123' });
  await page.click(byRole('accept'));
  await waitForBox(page);
  // Our sentence reads left to right: the opening quote, the typed text,
  // then the rest, whatever the typed text's direction.
  const order = await page.evaluate(() => {
    const message = document.getElementById('errorMessage');
    const [before, typed, rest] = message.childNodes;
    const box = (node) => {
      const range = document.createRange();
      range.selectNodeContents(node);
      return range.getBoundingClientRect();
    };
    return {
      dir: getComputedStyle(message).direction,
      before: box(before).right, typedLeft: box(typed).left, typedRight: box(typed).right,
      rest: box(rest).left,
    };
  });
  assert.equal(order.dir, 'ltr');
  // Our sentence is English, the typed text in no language of ours.
  const languages = await page.evaluate(() => {
    const message = document.getElementById('errorMessage');
    return { page: document.documentElement.lang, message: message.lang, typed: message.querySelector('bdi').lang };
  });
  assert.deepEqual(languages, { page: 'ru', message: 'en', typed: '' });
  assert.ok(order.before <= order.typedLeft + 0.5, JSON.stringify(order));
  assert.ok(order.typedRight <= order.rest + 0.5, JSON.stringify(order));
  await page.keyboard.press('Escape');

  await fill(page, { cls: 0, agility: '<b>x</b><img src=x onerror=alert(1)>' });
  await page.click(byRole('accept'));
  await waitForBox(page);
  const box = await errorBox(page);
  assert.equal(box.typed, '<b>x</b><img src=x onerror=alert(1)>');
  assert.deepEqual(box.elements, ['bdi']);
  assert.equal(await page.$('img[src=x]'), null);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a very long text scrolls inside the box, which stays on the screen', async () => {
  for (const viewport of [{ width: 1280, height: 800 }, { width: 360, height: 640 }]) {
    const { page } = await openPage(session.browser, session.server.url, { viewport });
    const long = 'x'.repeat(15000) + ' ' + 'y'.repeat(14999);
    await fill(page, { cls: 0, agility: long });
    await page.click(byRole('accept'));
    await waitForBox(page);
    const fit = await page.evaluate(() => {
      const r = (id) => document.getElementById(id).getBoundingClientRect();
      const message = document.getElementById('errorMessage');
      return {
        box: r('errorBox').toJSON(), ok: r('errorOk').toJSON(),
        scrolls: message.scrollHeight > message.clientHeight,
        length: message.textContent.length,
        pageScrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth,
      };
    });
    const where = `${viewport.width}x${viewport.height}: ${JSON.stringify(fit)}`;
    assert.ok(fit.box.top >= 0 && fit.box.bottom <= viewport.height, where);
    assert.ok(fit.box.left >= 0 && fit.box.right <= viewport.width, where);
    assert.ok(fit.ok.bottom <= fit.box.bottom && fit.ok.top >= fit.box.top, where);
    assert.equal(fit.scrolls, true, where);
    assert.equal(fit.pageScrolls, false, where);
    assert.equal(fit.length, notAnInteger('').length + 30000);
    await page.click('#errorOk');
    await waitForBox(page, false);
    await page.close();
  }
});

// The reader's tree: the live region and what it holds, by role and name.
async function liveRegions(page) {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const text = (n) => (n.role?.value === 'StaticText' ? n.name?.value ?? ''
    : (n.childIds ?? []).map((id) => text(byId.get(id))).join(''));
  return nodes.filter((n) => n.properties?.some((p) => p.name === 'live' && p.value.value !== 'off'))
    .filter((n) => !n.ignored)
    .map((n) => ({
      role: n.role.value,
      ...Object.fromEntries(n.properties.filter((p) => ['live', 'atomic', 'relevant'].includes(p.name))
        .map((p) => [p.name, p.value.value])),
      text: text(n),
    }));
}

test('after Accept one polite announcement carries the results and the summary; none for the box', async (t) => {
  const { page } = await openPage(session.browser, session.server.url);
  // Every change to what a reader would be told, whichever element it is in.
  await page.evaluate(() => {
    window.heard = [];
    new MutationObserver((records) => {
      for (const r of records) {
        const region = (r.target.nodeType === 1 ? r.target : r.target.parentElement).closest('[aria-live], [role=status], [role=alert]');
        if (region) window.heard.push(region.textContent);
      }
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });
  const heard = () => page.evaluate(() => window.heard.splice(0));
  await fill(page, { cls: 3, level: '7', endurance: '20', strength: '5', intellect: '9', agility: '41' });
  await page.click(byRole('accept'));
  const now = await shown(page);
  const said = await heard();
  assert.equal(said.length, 1, JSON.stringify(said));
  const lines = now.summary.trim().split('\n').map((line) => `${line.replace(/\t+/g, ' ')}.`);
  assert.ok(lines.length >= 5, now.summary);
  assert.equal(said[0], [`ЖС: ${now.lifeForce}.`, `МЭ: ${now.magicEnergy}.`, `Доступно: ${now.freePoints}.`, ...lines].join(' '));
  const tree = await liveRegions(page);
  t.diagnostic(`the reader's tree after Accept: ${JSON.stringify(tree)}`);
  assert.deepEqual(tree, [{ role: 'status', live: 'polite', atomic: true, relevant: 'additions text', text: said[0] }]);

  // The same results again are said again, once.
  await page.click(byRole('accept'));
  assert.deepEqual(await heard(), said);

  // Below level 1 the three numbers are left empty, and nothing is said of them.
  await fill(page, { cls: 3, level: '0' });
  await page.click(byRole('accept'));
  const below = await shown(page);
  assert.deepEqual([below.lifeForce, below.magicEnergy, below.freePoints], ['', '', '']);
  assert.deepEqual(await heard(), [below.summary.trim().split('\n').map((line) => `${line.replace(/\t+/g, ' ')}.`).join(' ')]);

  await fill(page, { cls: 3, agility: 'abc' });
  await page.click(byRole('accept'));
  await waitForBox(page);
  assert.deepEqual(await heard(), [], 'the box is the message');
  await page.keyboard.press('Escape');
  await waitForBox(page, false);
  await page.close();
});

// The site as a host with one file broken: dropped on the way, or other
// bytes in its place; everything else as the site's server sends it. The
// file is named as built, before its content hash joined its name.
async function hostBreaking(file, answer) {
  const host = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://host').pathname;
    const built = builtName(path);
    if (built === file && !answer) {
      request.socket.destroy();
      return;
    }
    if (built === file) {
      response.writeHead(200, { 'Content-Type': 'application/wasm' }).end(answer);
      return;
    }
    const passed = await fetch(new URL(path.slice(1), session.server.url));
    response.writeHead(passed.status, { 'Content-Type': passed.headers.get('content-type') ?? 'text/plain' });
    response.end(Buffer.from(await passed.arrayBuffer()));
  });
  await new Promise((done) => host.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${host.address().port}/`,
    close: () => new Promise((done) => {
      host.closeAllConnections();
      host.close(done);
    }),
  };
}

test('a core that cannot be fetched, compiled or started says so in the box; Reset still works', async () => {
  // A module that compiles and has nothing the glue needs.
  const emptyModule = Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
  const fetched = "The calculator's core could not be fetched. Check the connection and try again.";
  const cases = [
    { name: 'module lost', file: '/zarvin-core.wasm', says: fetched },
    { name: 'its glue lost', file: '/zarvin-core.js', says: fetched },
    { name: 'the page\'s core script lost', file: '/core.js', says: fetched },
    { name: 'not WebAssembly', file: '/zarvin-core.wasm', answer: Buffer.from('<html>moved</html>'), says: "The calculator's core could not be compiled by this browser." },
    { name: 'a module of another build', file: '/zarvin-core.wasm', answer: emptyModule, says: "The calculator's core could not be started." },
  ];
  for (const c of cases) {
    // A host of its own, so no worker of an earlier visit answers for it.
    const host = await hostBreaking(c.file, c.answer);
    const { page, problems } = await openPage(session.browser, host.url);
    await fill(page, { cls: 2, level: '30' });
    await page.click(byRole('accept'));
    await waitForBox(page);
    const box = await errorBox(page);
    assert.equal(box.text, c.says, c.name);
    assert.equal(box.focused, 'errorOk', c.name);
    await page.keyboard.press('Enter');
    await waitForBox(page, false);
    await page.click(byRole('reset'));
    assert.deepEqual((await shown(page)).fields, ['1', '5', '5', '5', '5'], `${c.name}: Reset works`);
    assert.deepEqual(problems.filter((p) => /^(TypeError|ReferenceError|SyntaxError)/.test(p)), [], c.name);
    await page.close();
    await host.close();
  }
});
