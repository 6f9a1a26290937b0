// Where the keyboard stands, in every engine: the first field's text is
// selected at start and wherever Tab brings the focus, so typing replaces
// it, while a click places the caret; the error box keeps Tab on its OK,
// marked as the skin marks focus, and its one-line text is no scroll area.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { engineNames, focused, openEngine, waitFor } from './engines.mjs';
import { byRole, siteRoot } from './harness.mjs';
import { serve } from './server.mjs';

const field = (engine, role) => engine.evaluate((selector) => {
  const e = document.querySelector(selector);
  return { value: e.value, start: e.selectionStart, end: e.selectionEnd };
}, byRole(role));

for (const name of engineNames) {
  describe(name, () => {
    let site;
    let engine;
    before(async () => {
      site = await serve(siteRoot());
      engine = await openEngine(name);
    });
    after(async () => {
      await engine?.close();
      await site?.close();
    });

    test('the first field starts selected, Tab selects, a click places the caret', async () => {
      // The page's script has run once the page has loaded.
      await engine.goto(site.url);
      assert.equal(await focused(engine), 'level');
      assert.deepEqual(await field(engine, 'level'), { value: '1', start: 0, end: 1 });
      await engine.press('3');
      await engine.press('0');
      assert.equal((await field(engine, 'level')).value, '30');

      // МЭ comes before Выносливость in the keyboard's order.
      await engine.evaluate(() => document.querySelector('[data-role="magicEnergy"]').focus());
      await engine.press('Tab');
      assert.equal(await focused(engine), 'endurance');
      assert.deepEqual(await field(engine, 'endurance'), { value: '5', start: 0, end: 1 });
      await engine.press('7');
      assert.equal((await field(engine, 'endurance')).value, '7');

      await engine.click(byRole('strength'));
      assert.equal(await focused(engine), 'strength');
      const clicked = await field(engine, 'strength');
      assert.equal(clicked.start, clicked.end, `a caret, no selection: ${JSON.stringify(clicked)}`);
    });

    test('the error box keeps Tab on its OK, with the skin\'s focus mark', async () => {
      await engine.goto(`${site.url}?agility=abc`);
      await waitFor(engine, () => document.querySelector('dialog[open]') && true);
      for (const key of ['Tab', 'Tab']) {
        await engine.press(key);
        const state = await engine.evaluate(() => {
          const ok = document.getElementById('errorOk');
          const message = document.getElementById('errorMessage');
          const mark = getComputedStyle(ok);
          return {
            focused: document.activeElement.id,
            mark: `${mark.outlineStyle} ${mark.outlineWidth}`,
            // Firefox counts overflow below a pixel too, and makes a scroll
            // area a Tab stop.
            overflow: Math.max(message.scrollHeight - message.clientHeight, message.scrollTopMax ?? 0),
          };
        });
        assert.deepEqual(state, { focused: 'errorOk', mark: 'dotted 1px', overflow: 0 });
      }
      await engine.press('Escape');
      await waitFor(engine, () => !document.querySelector('dialog[open]'));
    });
  });
}
