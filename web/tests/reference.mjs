// The results a page must show for typed texts, from the reference: Chromium
// running the same page (until a native oracle is wired in).
import { openEngine, readWindow, waitFor } from './engines.mjs';

export async function referenceResults(url, cases) {
  const engine = await openEngine('chromium');
  try {
    const results = [];
    for (const c of cases) {
      await engine.goto(url);
      await waitFor(engine, () => document.getElementById('sComboBox1')?.options.length === 6);
      await engine.select('#sComboBox1', c.classIndex);
      for (const [i, id] of ['sEdit1', 'sEdit2', 'sEdit3', 'sEdit4', 'sEdit5'].entries()) {
        await engine.type(`#${id}`, c.texts[i]);
      }
      await engine.click('#sButton1');
      await waitFor(engine, () => document.getElementById('sEdit6').value !== '');
      results.push(await readWindow(engine));
    }
    return results;
  } finally {
    await engine.close();
  }
}
