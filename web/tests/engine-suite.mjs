// What every engine must do alike: the window at start, Accept for a few
// classes (held against the native core's results), the error box, and the link.
// firefox.test.mjs and webkit.test.mjs run it on their engine.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { focusedId, openEngine, readErrorBox, readWindow, siteRoot, waitFor } from './engines.mjs';
import { referenceResults } from './reference.mjs';
import { serve } from './server.mjs';

const inputs = ['sEdit1', 'sEdit2', 'sEdit3', 'sEdit4', 'sEdit5'];
const queryKeys = ['level', 'endurance', 'strength', 'intellect', 'agility'];

// Texts as a user types them; the parser's odd corners ride along.
export const acceptCases = [
  { name: 'warrior at start', classIndex: 0, texts: ['1', '5', '5', '5', '5'] },
  { name: 'druid, hex and leading spaces', classIndex: 3, texts: ['  12', '$1F', 'x0A', '0x10', '007'] },
  { name: 'archer from the link example', classIndex: 5, texts: ['30', '-7', '3', '-1', '-20'] },
  { name: 'mage at the 32-bit edges', classIndex: 1, texts: ['2147483647', '-2147483648', '$FFFFFFFF', '+9', '0'] },
];

const pageIsReady = () => document.getElementById('sComboBox1')?.options.length === 6;

async function accept(engine, c) {
  await engine.select('#sComboBox1', c.classIndex);
  for (const [i, id] of inputs.entries()) await engine.type(`#${id}`, c.texts[i]);
  await engine.click('#sButton1');
  await waitFor(engine, () => document.getElementById('sEdit6').value !== '' || document.querySelector('dialog[open]'));
  return readWindow(engine);
}

function linkFor(url, classIndex, texts) {
  const query = new URLSearchParams({ class: String(classIndex) });
  queryKeys.forEach((key, i) => query.set(key, texts[i]));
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
      reference = referenceResults(acceptCases);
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
        className: 'Воин',
        fields: { sEdit1: '1', sEdit2: '5', sEdit3: '5', sEdit4: '5', sEdit5: '5', sEdit6: '', sEdit7: '', sEdit8: '' },
        summary: '',
      });
      const page = await engine.evaluate(() => ({
        title: document.title,
        classes: [...document.getElementById('sComboBox1').options].map((o) => o.text),
        disabled: document.getElementById('sEdit8').disabled,
        accept: document.getElementById('sButton1').textContent.trim(),
        reset: document.getElementById('sButton2').textContent.trim(),
      }));
      assert.deepEqual(page, {
        title: 'Zarvin Calculator',
        classes: ['Воин', 'Маг', 'Оборотень', 'Друид', 'Жрец', 'Лучник'],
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
        { name: 'letters in agility, level empty', field: 'sEdit5', text: 'abc', level: '', close: 'Enter', message: "'abc' is not a valid integer value." },
        { name: 'empty level', field: 'sEdit1', text: '', close: 'Escape', message: "'' is not a valid integer value." },
        { name: 'trailing space', field: 'sEdit3', text: '12 ', close: 'OK', message: "'12 ' is not a valid integer value." },
        { name: 'sign before hex', field: 'sEdit2', text: '-$1F', close: 'Escape', message: "'-$1F' is not a valid integer value." },
      ];
      for (const c of cases) {
        await open();
        await engine.type(`#${c.field}`, c.text);
        if (c.level !== undefined) await engine.type('#sEdit1', c.level);
        const before = await readWindow(engine);
        // Safari's engines leave a clicked button unfocused; the focus starts on it here alike.
        await engine.evaluate(() => document.getElementById('sButton1').focus());
        await engine.click('#sButton1');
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
        assert.equal(await focusedId(engine), 'sButton1', `${c.name}: the focus is back on Принять`);
        assert.deepEqual(await readWindow(engine), before, `${c.name}: nothing changed`);
      }
    });

    test('a link fills the fields and computes once; its hostile values stay text', async () => {
      const example = acceptCases.findIndex((c) => c.name === 'archer from the link example');
      await open(linkFor(site.url, 5, acceptCases[example].texts));
      await waitFor(engine, () => document.getElementById('sEdit6').value !== '');
      assert.deepEqual(await readWindow(engine), reference[example]);

      const hostile = '<img src=x onerror=alert(1)>';
      await open(linkFor(site.url, 2, ['1', '5', hostile, '5', '5']));
      const box = await waitFor(engine, () => document.querySelector('dialog[open]') && true).then(() => readErrorBox(engine));
      assert.ok(box.text.includes(`'${hostile}' is not a valid integer value.`), JSON.stringify(box.text));
      assert.equal(box.injected, 0, 'no element was made from the address');
      const shown = await readWindow(engine);
      assert.equal(shown.fields.sEdit3, hostile);
      assert.equal(shown.classIndex, 2);
      assert.equal(shown.fields.sEdit6, '', 'nothing computed');
      await engine.press('Escape');
      assert.ok(!site.requests.some((path) => path === '/x' || path.endsWith('/x')), 'the address fetched nothing');
    });
  });
}
