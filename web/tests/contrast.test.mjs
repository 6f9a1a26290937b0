// Contrast: axe-core finds nothing but the skin's own colour contrast with the
// skin's colours, and nothing at all once the system asks for more contrast or
// forces its colours; and every text's contrast ratio, measured from the
// computed colours, is printed for each mode (at least 4.5:1 where asked).
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { openEngine, waitFor } from './engines.mjs';
import { byRole, siteRoot } from './harness.mjs';
import { serve } from './server.mjs';

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Forced colours get no axe run: Chromium reports -webkit-text-fill-color
// unforced there, which axe takes for the text's colour, though the text is
// drawn in the forced one.
const modes = [
  { name: 'skin colours', features: [], axe: ['color-contrast'], least: null },
  { name: 'prefers-contrast: more', features: [{ name: 'prefers-contrast', value: 'more' }], axe: [], least: 4.5 },
  { name: 'forced-colors: active', features: [{ name: 'forced-colors', value: 'active' }], axe: null, least: 4.5 },
];

// Runs in the page: every visible text (text nodes, and what fields and lists
// show) with its colour, the colours behind it and the worst ratio among them.
// A gradient that fills its box counts with each stop; a small tiled one (the
// list's arrow) stands beside the text, not behind it.
function measureTexts() {
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = 1;
  const ink = canvas.getContext('2d', { willReadFrequently: true });
  // The canvas reads any CSS colour syntax (system colours too) back as RGBA.
  const rgba = (css) => {
    ink.clearRect(0, 0, 1, 1);
    ink.fillStyle = 'rgba(0, 0, 0, 0)';
    ink.fillStyle = css;
    ink.fillRect(0, 0, 1, 1);
    const [r, g, b, a] = ink.getImageData(0, 0, 1, 1).data;
    return [r, g, b, a / 255];
  };
  const over = (top, below) => top.slice(0, 3).map((c, i) => c * top[3] + below[i] * (1 - top[3])).concat(1);
  const luminance = (c) =>
    c
      .slice(0, 3)
      .map((v) => v / 255)
      .map((v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
      .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
  const ratio = (a, b) => {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  };
  // A background's comma-separated layers, commas inside brackets kept.
  const splitLayers = (value) => {
    const layers = [''];
    let depth = 0;
    for (const c of value) {
      depth += c === '(' ? 1 : c === ')' ? -1 : 0;
      if (c === ',' && depth === 0) layers.push('');
      else layers[layers.length - 1] += c;
    }
    return layers.map((l) => l.trim());
  };
  // The colours that can stand behind el: its own and its ancestors' fills,
  // each stop of a gradient counted as a fill of its own.
  const backdrops = (el) => {
    const layers = [];
    for (let node = el; node; node = node.parentElement) {
      const style = getComputedStyle(node);
      const sizes = style.backgroundSize.split(/,\s*/);
      const stops = splitLayers(style.backgroundImage)
        .filter((layer, i) => /gradient/.test(layer) && /^(auto|auto auto|cover|100% 100%)$/.test(sizes[i % sizes.length]))
        .flatMap((layer) => layer.match(/(rgba?|color|hsla?|oklch|oklab|lab|lch)\([^)]*\)/g) ?? [])
        .map(rgba);
      const fill = rgba(style.backgroundColor);
      layers.push(stops.length ? stops.map((s) => over(s, fill)) : [fill]);
      if (layers.at(-1).every((c) => c[3] === 1)) break;
    }
    let below = [[255, 255, 255, 1]]; // the canvas behind a page without a fill
    for (const layer of layers.reverse()) below = layer.flatMap((c) => below.map((b) => over(c, b)));
    return below;
  };
  const hex = (c) => c.slice(0, 3).map((v) => Math.round(v).toString(16).padStart(2, '0')).join('');
  const rows = [];
  for (const el of document.querySelectorAll('body *')) {
    if (!el.checkVisibility({ visibilityProperty: true, opacityProperty: true })) continue;
    const field = el.matches('input, select, textarea');
    const text = field
      ? el.matches('select')
        ? el.options[el.selectedIndex]?.text ?? ''
        : el.value
      : [...el.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.data).join('').trim();
    if (!text.trim()) continue;
    const style = getComputedStyle(el);
    const behind = backdrops(el);
    const colour = rgba(style.color);
    const worst = Math.min(...behind.map((b) => ratio(over(colour, b), b)));
    rows.push({
      what: el.id || `${el.parentElement?.id ?? ''} ${el.localName}`.trim(),
      text: text.slice(0, 24).replace(/\s+/g, ' '),
      colour: hex(colour),
      behind: [...new Set(behind.map(hex))].join(' '),
      size: `${style.fontSize} ${style.fontWeight >= 700 ? 'bold' : 'regular'}`,
      disabled: el.matches(':disabled'),
      ratio: Math.round(worst * 100) / 100,
    });
  }
  return rows;
}

describe('contrast (Chromium)', () => {
  let site;
  let engine;
  let devtools;
  const emulate = (features) => devtools.send('Emulation.setEmulatedMedia', { media: '', features });
  before(async () => {
    site = await serve(siteRoot());
    engine = await openEngine('chromium');
    // Puppeteer's own emulation knows no prefers-contrast; the protocol does.
    devtools = await engine.page.createCDPSession();
    // Only so that axe, injected from outside, runs under the page's strict policy.
    await engine.page.setBypassCSP(true);
  });
  after(async () => {
    await engine?.close();
    await site?.close();
  });

  // The page after an Accept (every output holds text), then with the error box open.
  async function states(check) {
    await engine.goto(site.url);
    await waitFor(engine, () => document.querySelector('[data-role="classList"]')?.options.length > 0);
    await engine.click(byRole('accept'));
    await waitFor(engine, () => document.querySelector('[data-role="lifeForce"]').value !== '');
    // The pointer leaves the button and its caption fades back to rest.
    await engine.page.mouse.move(0, 0);
    await new Promise((done) => setTimeout(done, 400));
    await check('after Accept');
    await engine.type(byRole('agility'), 'abc');
    await engine.click(byRole('accept'));
    await waitFor(engine, () => document.querySelector('dialog[open]') && true);
    await check('error box open');
  }

  for (const mode of modes) {
    test(`axe: ${mode.name}`, { skip: mode.axe === null && 'see above' }, async () => {
      await emulate(mode.features);
      await states(async (state) => {
        if (!(await engine.evaluate(() => typeof axe === 'object'))) await engine.page.evaluate(axeSource);
        const violations = await engine.evaluate(async () =>
          (await axe.run(document)).violations.map((v) => ({
            id: v.id,
            impact: v.impact,
            nodes: v.nodes.map((n) => `${n.target.join(' ')}: ${n.failureSummary.split('\n').slice(1).join(' ').trim()}`),
          })),
        );
        const unexpected = violations.filter((v) => !mode.axe.includes(v.id));
        assert.deepEqual(unexpected, [], `${mode.name}, ${state}: ${JSON.stringify(unexpected, null, 1)}`);
      });
    });

    test(`contrast ratio of every text: ${mode.name}`, async (t) => {
      await emulate(mode.features);
      await states(async (state) => {
        const rows = await engine.evaluate(measureTexts);
        assert.ok(rows.length > 0);
        for (const r of rows) {
          t.diagnostic(
            `${state} | ${r.what} «${r.text}» ${r.colour} on ${r.behind} (${r.size}${r.disabled ? ', disabled' : ''}): ${r.ratio.toFixed(2)}:1`,
          );
        }
        if (mode.least === null) return;
        // A disabled control is exempt from the contrast minimum; it is printed above all the same.
        const low = rows.filter((r) => !r.disabled && r.ratio < mode.least);
        assert.deepEqual(low, [], `${mode.name}, ${state}: texts below ${mode.least}:1`);
      });
    });
  }
});
