// The window at a reader's text size and on any width: text zoomed alone or
// held to a minimum size grows the window as one piece; a narrow viewport
// shrinks it to fit, by the viewport's width whatever scroll bar shows, and
// again whenever the viewport changes; its thin lines show at every scale.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { engineNames, openEngine, waitFor } from './engines.mjs';
import { desktopWindow, picture, siteRoot } from './harness.mjs';
import { serve } from './server.mjs';

const shots = process.env.SHOTS ?? '/tmp';
mkdirSync(shots, { recursive: true });
// The archer of the link example: every output filled, the longest class name.
const link = '?class=5&level=30&endurance=-7&strength=3&intellect=-1&agility=-20';
const ready = () => document.fonts.status === 'loaded'
  && document.querySelector('[data-role="lifeForce"]').value !== '';
// Two frames on: the page's fitting done and drawn.
const drawn = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));

let site;
let full;
before(async () => {
  full = desktopWindow().windowWidth;
  site = await serve(siteRoot());
});
after(() => site?.close());

// Whatever text is cut or slides under a box, in CSS pixels of the page:
// each label left of its field, each text inside its control, group and
// bar, each control inside its group and the window inside the viewport.
function misfits() {
  const box = (e) => e.getBoundingClientRect();
  const textBox = (e) => {
    const range = document.createRange();
    range.selectNodeContents(e);
    return range.getBoundingClientRect();
  };
  const inside = (inner, outer) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5
    && inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
  const where = (r) => [r.left, r.top, r.right, r.bottom].map((v) => Math.round(v * 10) / 10).join(',');
  const found = [];
  const check = (ok, what, inner, outer) => {
    if (!ok) found.push(`${what}: ${where(inner)} against ${where(outer)}`);
  };
  const frame = box(document.getElementById('Form1'));
  check(inside(frame, { left: 0, top: 0, right: innerWidth, bottom: Infinity }), 'the window', frame,
    { left: 0, top: 0, right: innerWidth, bottom: 0 });
  for (const label of document.querySelectorAll('label.label')) {
    const field = document.getElementById(label.htmlFor);
    check(box(label).right <= box(field).left + 0.5, `${label.textContent} before its field`, box(label), box(field));
  }
  for (const e of document.querySelectorAll('.client .label, .client .caption, .client .button')) {
    check(inside(box(e), box(e.closest('.group, .client'))), `${e.textContent} in its group`, box(e), box(e.closest('.group, .client')));
  }
  for (const e of document.querySelectorAll('.client .edit, .client .list, .client .button')) {
    check(inside(box(e), box(e.parentElement)), `${e.id} in its group`, box(e), box(e.parentElement));
  }
  for (const button of document.querySelectorAll('.client .button')) {
    check(inside(textBox(button), box(button)), `${button.textContent} in its button`, textBox(button), box(button));
  }
  const caption = document.querySelector('#titleBar .title-caption');
  check(inside(textBox(caption), box(caption.parentElement)), 'the caption in its bar', textBox(caption), box(caption.parentElement));
  // Every class name in the list's text room, measured beside it in the
  // same face and size.
  const list = document.querySelector('[data-role="classList"]');
  const style = getComputedStyle(list);
  const room = box(list).width * (list.clientWidth - parseFloat(style.paddingLeft)
    - parseFloat(style.paddingRight)) / list.offsetWidth;
  const probe = document.createElement('span');
  probe.style.cssText = 'position:absolute;white-space:pre';
  list.parentElement.append(probe);
  for (const option of list.options) {
    probe.textContent = option.text;
    const width = box(probe).width;
    if (width > room) found.push(`${option.text}: ${width} in the list's ${room}`);
  }
  probe.remove();
  return found;
}

// The window's size on the page, its shadow's margin and the scales set.
const measure = () => {
  const root = document.documentElement;
  const r = document.getElementById('Form1').getBoundingClientRect();
  return {
    width: r.width,
    left: r.left,
    right: r.right,
    margin: parseFloat(getComputedStyle(document.getElementById('stage')).paddingTop),
    text: parseFloat(getComputedStyle(root).getPropertyValue('--px')),
    fit: parseFloat(root.style.getPropertyValue('--fit') || '1'),
    scrollBar: innerWidth - root.clientWidth,
  };
};

describe('a reader\'s larger text grows the window as one piece', () => {
  const cases = [
    { engine: 'firefox', reader: { textZoom: 1.5 }, scale: 1.5 },
    { engine: 'firefox', reader: { textZoom: 2 }, scale: 2 },
    { engine: 'firefox', reader: { minimumFontSize: 22 }, scale: 2 },
    { engine: 'chromium', reader: { minimumFontSize: 22 }, scale: 2 },
    { engine: 'chromium', reader: { minimumFontSize: 14 }, scale: 14 / 11 },
  ];
  for (const c of cases) {
    const name = `${c.engine} ${JSON.stringify(c.reader)}`;
    test(name, async () => {
      for (const [width, height] of [[1280, 1000], [360, 640]]) {
        const engine = await openEngine(c.engine, { width, height, reader: c.reader });
        try {
          await engine.goto(site.url + link);
          await waitFor(engine, ready);
          await engine.evaluate(drawn);
          const found = await engine.evaluate(misfits);
          const file = join(shots, `reader-${c.engine}-${Object.entries(c.reader).flat().join('-')}-${width}.png`);
          await engine.screenshot(file);
          assert.deepEqual(found, [], `${name} at ${width}: ${file}`);
          // Text a minimum font size holds is shrunk by a transform, and
          // then Firefox still drops a thin line here and there.
          if (!(c.engine === 'firefox' && c.reader.minimumFontSize)) {
            assert.deepEqual(await missingSides(file, await engine.evaluate(frameSides)), [], `${name} at ${width}: ${file}`);
          }
          const m = await engine.evaluate(measure);
          const where = `${name} at ${width}: ${JSON.stringify(m)}`;
          assert.ok(Math.abs(m.text - c.scale) < 0.02, where);
          // Wide, the window keeps the whole size; narrow, it shrinks to fit.
          const fit = width === 1280 ? 1 : (width - 2 * m.margin) / (full * m.text);
          assert.ok(Math.abs(m.fit - fit) < 0.002, where);
          assert.ok(Math.abs(m.width - full * m.text * fit) < 1, where);
        } finally {
          await engine.close();
        }
      }
    });
  }
});

// Chromium and Firefox: WebKitGTK's window cannot be made this narrow.
describe('the window fits the viewport\'s width, whatever scroll bar shows, as it changes', () => {
  for (const name of ['chromium', 'firefox']) {
    test(name, async () => {
      const engine = await openEngine(name, { width: 1280, height: 800 });
      try {
        await engine.goto(site.url);
        await waitFor(engine, () => document.fonts.status === 'loaded');
        // One page, the viewport changed under it.
        for (const [width, height, shrunk] of [[320, 568, true], [349, 568, false], [1280, 800, false],
          [360, 640, false], [300, 640, true], [320, 300, true]]) {
          await engine.setViewport(width, height);
          await waitFor(engine, (w) => innerWidth === w, { args: [width] });
          // The resize event's fit, and the frame it is drawn in.
          await engine.evaluate(drawn);
          const m = await engine.evaluate(measure);
          const where = `${name} at ${width}x${height}: ${JSON.stringify(m)}`;
          // Too tall for the viewport even shrunk, the window leaves room
          // for the scroll bar that then shows.
          const tall = height === 300;
          const room = width - (tall ? m.scrollBar : 0);
          assert.ok(!tall || m.scrollBar > 0 || name === 'chromium', where);
          const fit = shrunk ? (room - 2 * m.margin) / full : 1;
          assert.ok(Math.abs(m.fit - fit) < 0.001, where);
          assert.ok(m.left >= 0 && m.right <= room + 0.5, where);
        }
      } finally {
        await engine.close();
      }
    });
  }
});

// Each side of every frame drawn by a border: where the page says it is, in
// the picture, a row or column within a pixel of it stands out from what
// lies just outside it, along nine tenths of its length.
function frameSides() {
  const sides = [];
  // WebKit gives boxes inside a zoomed element in its unzoomed units.
  const stage = document.getElementById('stage');
  const k = (stage.getBoundingClientRect().width - 2 * parseFloat(getComputedStyle(stage).paddingLeft))
    / document.getElementById('Form1').getBoundingClientRect().width;
  const push = (e, pseudo) => {
    const s = getComputedStyle(e, pseudo);
    const b = e.getBoundingClientRect();
    let r = { left: b.left * k, right: b.right * k, top: b.top * k, bottom: b.bottom * k };
    if (pseudo) {
      // The group's frame starts below the top of its caption's line.
      r.top += parseFloat(s.top) * (r.bottom - r.top) / e.offsetHeight;
    }
    const name = e.id + (pseudo ?? '');
    const captioned = pseudo && e.querySelector(':scope > .caption');
    for (const side of ['top', 'bottom', 'left', 'right']) {
      if (side === 'top' && captioned) continue;
      sides.push({ name: `${name} ${side}`, side, left: r.left, right: r.right, top: r.top, bottom: r.bottom });
    }
  };
  for (const g of document.querySelectorAll('.client .group')) push(g, '::before');
  for (const e of document.querySelectorAll('.client .edit, .client .list, .client .button')) push(e);
  return sides;
}

async function missingSides(file, sides) {
  const { at } = picture(file);
  const apart = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));
  const missing = [];
  for (const s of sides) {
    const across = s.side === 'top' || s.side === 'bottom';
    const edge = { top: s.top, bottom: s.bottom - 1, left: s.left, right: s.right - 1 }[s.side];
    const out = s.side === 'top' || s.side === 'left' ? -3 : 3;
    const [from, to] = across ? [s.left + 3, s.right - 3] : [s.top + 3, s.bottom - 3];
    let best = 0;
    for (let line = Math.floor(edge) - 1; line <= Math.ceil(edge) + 1; ++line) {
      let standing = 0;
      let all = 0;
      for (let t = Math.ceil(from); t <= Math.floor(to); ++t, ++all) {
        const [p, q] = across ? [at(t, line), at(t, line + out)] : [at(line, t), at(line + out, t)];
        if (apart(p, q) >= 6) ++standing;
      }
      best = Math.max(best, standing / all);
    }
    if (best < 0.9) missing.push(`${s.name} (${best.toFixed(2)})`);
  }
  return missing;
}

describe('every frame line shows at fractional scales', () => {
  for (const name of engineNames) {
    test(name, async () => {
      const engine = await openEngine(name, { width: 1280, height: 800 });
      try {
        await engine.goto(site.url);
        await waitFor(engine, () => document.fonts.status === 'loaded');
        for (const scale of [0.85, 0.873, 0.909, 0.93, 0.97]) {
          // As the page shrinks the window on a narrow screen.
          await engine.evaluate((s) => {
            for (const p of ['--fit', '--fit-zoom']) document.documentElement.style.setProperty(p, String(s));
          }, scale);
          await engine.evaluate(drawn);
          await new Promise((done) => setTimeout(done, 200));
          const sides = await engine.evaluate(frameSides);
          const file = join(shots, `frames-${name}-${scale}.png`);
          await engine.screenshot(file);
          assert.deepEqual(await missingSides(file, sides), [], `${name} at ${scale}: ${file}`);
        }
      } finally {
        await engine.close();
      }
    });
  }
});

// The error box shrinks with the window: inside the viewport, its message
// wrapped within it and its OK inside it, whatever the reader's text size.
describe('the error box fits a narrow screen at a reader\'s text size', () => {
  const cases = [
    { engine: 'chromium', reader: { minimumFontSize: 20 }, width: 320, height: 568 },
    { engine: 'firefox', reader: { minimumFontSize: 20 }, width: 320, height: 568 },
    { engine: 'firefox', reader: { textZoom: 2 }, width: 360, height: 640 },
    { engine: 'chromium', reader: {}, width: 320, height: 568 },
  ];
  for (const c of cases) {
    const name = `${c.engine} ${JSON.stringify(c.reader)} at ${c.width}`;
    test(name, async () => {
      const engine = await openEngine(c.engine, { width: c.width, height: c.height, reader: c.reader });
      try {
        await engine.goto(`${site.url}?agility=${'abcdefghij'.repeat(3)}`);
        await waitFor(engine, () => document.querySelector('dialog[open]') && document.fonts.status === 'loaded');
        await engine.evaluate(drawn);
        const found = await engine.evaluate(() => {
          const out = [];
          const within = (inner, outer, what) => {
            if (inner.left < outer.left - 0.5 || inner.right > outer.right + 0.5
              || inner.top < outer.top - 0.5 || inner.bottom > outer.bottom + 0.5) {
              out.push(`${what}: ${[inner.left, inner.top, inner.right, inner.bottom].map(Math.round)}`);
            }
          };
          const box = document.querySelector('dialog[open]');
          const message = document.getElementById('errorMessage');
          const frame = box.getBoundingClientRect();
          within(frame, { left: 0, top: 0, right: innerWidth, bottom: innerHeight }, 'the box in the viewport');
          const text = document.createRange();
          text.selectNodeContents(message);
          for (const line of text.getClientRects()) within(line, message.getBoundingClientRect(), 'a line in the message');
          within(document.getElementById('errorOk').getBoundingClientRect(), frame, 'OK in the box');
          if (message.scrollWidth > message.clientWidth) out.push('the message scrolls sideways');
          return out;
        });
        const file = join(shots, `box-${c.engine}-${Object.entries(c.reader).flat().join('-') || 'plain'}-${c.width}.png`);
        await engine.screenshot(file);
        assert.deepEqual(found, [], `${name}: ${file}`);
      } finally {
        await engine.close();
      }
    });
  }
});
