// What every engine must do alike: the window at start, Accept for a few
// classes (held against the native core's results), the error box, and the link.
// firefox.test.mjs and webkit.test.mjs run it on their engine.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { focused, openEngine, readErrorBox, readWindow, waitFor } from './engines.mjs';
import { byRole, classCaptions, nativeAccept, notAnInteger, roles, siteRoot } from './harness.mjs';
import { serve } from './server.mjs';

const sheet = (level, endurance, strength, intellect, agility) =>
  ({ level, endurance, strength, intellect, agility });

// Texts as a user types them; the parser's odd corners ride along.
export const acceptCases = [
  { name: 'warrior at start', cls: 0, ...sheet('1', '5', '5', '5', '5') },
  { name: 'druid, hex and leading spaces', cls: 3, ...sheet('  12', '$1F', 'x0A', '0x10', '007') },
  { name: 'archer from the link example', cls: 5, ...sheet('30', '-7', '3', '-1', '-20') },
  { name: 'mage at the 32-bit edges', cls: 1, ...sheet('2147483647', '-2147483648', '$FFFFFFFF', '+9', '0') },
];

// What readWindow() must read after Accept: the typed texts as typed, and
// the native core's texts where Accept writes them; or the error box's text.
function expectedWindows(cases) {
  const { inputs } = roles();
  return nativeAccept(cases).map((answer, i) => {
    if (!answer.results) return { error: answer.error?.text ?? 'no class' };
    const { summary, ...numbers } = answer.results;
    const typed = Object.fromEntries(inputs.map((role) => [role, cases[i][role]]));
    return { classIndex: cases[i].cls, className: answer.class, fields: { ...typed, ...numbers }, summary };
  });
}

// The list is in the page's markup: a page parsed has its options.
const pageIsReady = () => document.querySelector('[data-role="classList"]')?.options.length > 0;
const resultShown = () => document.querySelector('[data-role="lifeForce"]').value !== '';

async function accept(engine, c) {
  await engine.select(byRole('classList'), c.cls);
  for (const role of roles().inputs) await engine.type(byRole(role), c[role]);
  await engine.click(byRole('accept'));
  await waitFor(engine, () => document.querySelector('[data-role="lifeForce"]').value !== '' || document.querySelector('dialog[open]'));
  return readWindow(engine);
}

// A shared link, with the keys the layout gives the class list and the inputs.
function linkFor(url, c) {
  const { roles: all, inputs } = roles();
  const query = new URLSearchParams({ [all.classList.link]: String(c.cls) });
  for (const role of inputs) query.set(all[role].link, c[role]);
  return `${url}?${query}`;
}

export function engineSuite(engineName) {
  describe(engineName, () => {
    let site;
    let engine;
    let reference;
    before(async () => {
      site = await serve(siteRoot());
      engine = await openEngine(engineName);
      reference = expectedWindows(acceptCases);
    });
    after(async () => {
      await engine?.close();
      await site?.close();
    });
    const open = async (url = site.url) => {
      await engine.goto(url);
      await waitFor(engine, pageIsReady);
    };

    test('the window at start shows the starting texts, the class list and a disabled Доступно', async () => {
      await open();
      const shown = await readWindow(engine);
      assert.deepEqual(shown, {
        classIndex: 0,
        className: classCaptions()[0],
        fields: {
          level: '1', endurance: '5', strength: '5', intellect: '5', agility: '5',
          lifeForce: '', magicEnergy: '', freePoints: '',
        },
        summary: '',
      });
      const page = await engine.evaluate(() => {
        const control = (role) => document.querySelector(`[data-role="${role}"]`);
        return {
          title: document.title,
          classes: [...control('classList').options].map((o) => o.text),
          disabled: control('freePoints').disabled,
          accept: control('accept').textContent.trim(),
          reset: control('reset').textContent.trim(),
        };
      });
      assert.deepEqual(page, {
        title: 'Zarvin Calculator',
        classes: classCaptions(),
        disabled: true,
        accept: 'Принять',
        reset: 'Сброс',
      });
    });

    test('Accept shows what the native core gives for the same typed texts', async () => {
      for (const [i, c] of acceptCases.entries()) {
        assert.ok(!reference[i].error, `${c.name}: the core accepts these texts`);
        await open();
        const shown = await accept(engine, c);
        assert.equal(await readErrorBox(engine), null, `${c.name}: no error box`);
        assert.deepEqual(shown, reference[i], c.name);
      }
    });

    test('a bad field opens the modal error box; Enter, Escape and OK close it and the focus comes back', async () => {
      const cases = [
        // Agility is read first, so its text is the one named.
        { name: 'letters in agility, level empty', field: 'agility', text: 'abc', level: '', close: 'Enter', message: notAnInteger('abc') },
        { name: 'empty level', field: 'level', text: '', close: 'Escape', message: notAnInteger('') },
        { name: 'trailing space', field: 'strength', text: '12 ', close: 'OK', message: notAnInteger('12 ') },
        { name: 'sign before hex', field: 'endurance', text: '-$1F', close: 'Escape', message: notAnInteger('-$1F') },
      ];
      for (const c of cases) {
        await open();
        await engine.type(byRole(c.field), c.text);
        if (c.level !== undefined) await engine.type(byRole('level'), c.level);
        const before = await readWindow(engine);
        // Safari's engines leave a clicked button unfocused; the focus starts on it here alike.
        await engine.evaluate(() => document.querySelector('[data-role="accept"]').focus());
        await engine.click(byRole('accept'));
        const box = await waitFor(engine, () => document.querySelector('dialog[open]') && true).then(() => readErrorBox(engine));
        assert.equal(box.role, 'alertdialog', c.name);
        assert.equal(box.name, 'Zarvin Calculator', c.name);
        assert.ok(box.modal, `${c.name}: the box is modal`);
        assert.ok(box.focusInside, `${c.name}: the focus is in the box`);
        assert.ok(box.text.includes(c.message), `${c.name}: ${JSON.stringify(box.text)} holds ${JSON.stringify(c.message)}`);
        assert.ok(!box.text.includes(`${c.message}.`), `${c.name}: one full stop only`);
        if (c.close === 'OK') await engine.click('dialog[open] button');
        else await engine.press(c.close);
        await waitFor(engine, () => !document.querySelector('dialog[open]'));
        assert.equal(await focused(engine), 'accept', `${c.name}: the focus is back on Принять`);
        assert.deepEqual(await readWindow(engine), before, `${c.name}: nothing changed`);
      }
    });

    test('a link fills the fields and computes once; its hostile values stay text', async () => {
      const example = acceptCases.findIndex((c) => c.name === 'archer from the link example');
      await open(linkFor(site.url, acceptCases[example]));
      await waitFor(engine, resultShown);
      assert.deepEqual(await readWindow(engine), reference[example]);

      const hostile = '<img src=x onerror=alert(1)>';
      await open(linkFor(site.url, { cls: 2, ...sheet('1', '5', hostile, '5', '5') }));
      const box = await waitFor(engine, () => document.querySelector('dialog[open]') && true).then(() => readErrorBox(engine));
      assert.ok(box.text.includes(notAnInteger(hostile)), JSON.stringify(box.text));
      assert.equal(box.injected, 0, 'no element was made from the address');
      const shown = await readWindow(engine);
      assert.equal(shown.fields.strength, hostile);
      assert.equal(shown.classIndex, 2);
      assert.equal(shown.fields.lifeForce, '', 'nothing computed');
      await engine.press('Escape');
      assert.ok(!site.requests.some((path) => path === '/x' || path.endsWith('/x')), 'the address fetched nothing');
    });
  });
}
