// A set of pictures of the page for a person to look at: Chromium at 1280×800
// and 360×640, Firefox ESR and WebKitGTK at 1280×800; each at start, after
// Accept, and with the error box open. Not a test.
// Usage: node web/tests/shots.mjs OUTDIR (the site as for the tests).
import { mkdir } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { openEngine, waitFor } from './engines.mjs';
import { byRole, siteRoot } from './harness.mjs';
import { serve } from './server.mjs';

const out = resolve(process.argv[2] ?? 'shots');
await mkdir(out, { recursive: true });
const runs = [
  { engine: 'chromium', width: 1280, height: 800 },
  { engine: 'chromium', width: 360, height: 640 },
  { engine: 'firefox', width: 1280, height: 800 },
  { engine: 'webkit', width: 1280, height: 800 },
];
const site = await serve(siteRoot());
try {
  for (const { engine: name, width, height } of runs) {
    const engine = await openEngine(name, { width, height });
    try {
      const shoot = async (state) => {
        await engine.pointerAway();
        // The buttons' caption fades back once the pointer has left.
        await new Promise((done) => setTimeout(done, 400));
        const file = join(out, `${name}-${width}x${height}-${state}.png`);
        await engine.screenshot(file);
        console.log(file);
      };
      await engine.goto(site.url);
      await waitFor(engine, () => document.fonts.status === 'loaded' && document.querySelector('[data-role="classList"]').options.length > 0);
      await shoot('start');
      await engine.click(byRole('accept'));
      await waitFor(engine, () => document.querySelector('[data-role="lifeForce"]').value !== '');
      await shoot('accept');
      await engine.type(byRole('agility'), 'abc');
      await engine.click(byRole('accept'));
      await waitFor(engine, () => document.querySelector('dialog[open]') && document.fonts.status === 'loaded');
      await shoot('error');
    } finally {
      await engine.close();
    }
  }
} finally {
  await site.close();
}
