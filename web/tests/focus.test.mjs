// Where the keyboard stands, in every engine: the first field's text is
// selected at start and wherever Tab brings the focus, so typing replaces
// it, while a click places the caret; the error box keeps Tab on its OK,
// marked as the skin marks focus, and its one-line text is no scroll area;
// the list's text stays clear of its focus ring.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { engineNames, focused, openEngine, waitFor } from './engines.mjs';
import { byRole, picture, siteRoot } from './harness.mjs';
import { serve } from './server.mjs';

const field = (engine, role) => engine.evaluate((selector) => {
  const e = document.querySelector(selector);
  return { value: e.value, start: e.selectionStart, end: e.selectionEnd };
}, byRole(role));

const shots = process.env.SHOTS ?? tmpdir();
mkdirSync(shots, { recursive: true });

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

    test('the list\'s text keeps the desktop\'s two clear pixels inside its focus ring', async () => {
      // A window centred at a half pixel put the text half a pixel nearer.
      for (const [width, height] of [[1280, 800], [1281, 801]]) {
        await engine.setViewport(width, height);
        await engine.goto(site.url);
        const list = await engine.evaluate(() => {
          const e = document.querySelector('[data-role="classList"]');
          e.focus();
          const r = e.getBoundingClientRect();
          const inset = -parseFloat(getComputedStyle(e).outlineOffset);
          return {
            left: r.left, top: r.top, height: r.height, inset,
            background: getComputedStyle(e).backgroundColor.match(/\d+/g).map(Number),
          };
        });
        const where = `${width}x${height}: ${JSON.stringify(list)}`;
        assert.ok(Number.isInteger(list.left) && Number.isInteger(list.top), where);
        const shot = join(shots, `list-focus-${name}-${width}.png`);
        await engine.screenshot(shot);
        // The two columns right of the ring, between its top and bottom rows.
        const gap = picture(shot, {
          left: list.left + list.inset, top: list.top + list.inset,
          width: 2, height: list.height - 2 * list.inset,
        });
        const ink = Math.max(...gap.rgb.map((c, i) => Math.abs(c - list.background[i % 3])));
        assert.ok(ink <= 16, `${where}: text ${ink} levels from the background beside the ring`);
      }
      await engine.setViewport(1280, 800);
    });
  });
}
