// Time to first paint and to the first Accept result in headless Chromium,
// beside a bare page that holds one input in the page's own font: fresh
// profile per run (first visit), page and bare page alternating, medians.
// Once on the loopback host as it is, once throttled like Lighthouse's phone.
import { rm } from 'node:fs/promises';
import { basename } from 'node:path';
import { host } from './host.mjs';
import { freshTab, launchChromium, makeBarePage, median, pad, resultRole, siteFromArgs } from './tools.mjs';

const site = siteFromArgs();
const runs = Number(process.env.RUNS ?? 15);
const link = '?class=5&level=30&endurance=-7&strength=3&intellect=-1&agility=-20';

const { root: bareRoot, font } = await makeBarePage(site);

const conditions = [
  { name: 'loopback', network: null, cpu: 1 },
  // Lighthouse's mobile profile: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up, CPU slowed 4 times.
  { name: 'phone (throttled)', network: { latency: 150, downloadThroughput: 204800, uploadThroughput: 96000 }, cpu: 4 },
];

// ONLY=loopback (or phone) times one condition alone.
const only = process.env.ONLY;
const chosen = conditions.filter((c) => !only || c.name.startsWith(only));

const pageHost = await host(site);
const bareHost = await host(bareRoot, { plain: true });
const browser = await launchChromium();

async function visit(url, condition) {
  const { context, page } = await freshTab(browser, condition);
  try {
    // The frame in which ЖС first holds a result (the bare page's field holds one from the start).
    await page.evaluateOnNewDocument((role) => {
      const look = () => {
        if (document.querySelector(`[data-role="${role}"]`)?.value) window.firstResult = performance.now();
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    }, resultRole);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(
      () => window.firstResult !== undefined && performance.getEntriesByName('first-contentful-paint').length > 0,
      { timeout: 30000 },
    );
    return await page.evaluate(() => ({
      fp: performance.getEntriesByName('first-paint')[0]?.startTime ?? NaN,
      fcp: performance.getEntriesByName('first-contentful-paint')[0].startTime,
      result: window.firstResult,
    }));
  } finally {
    await context.close();
  }
}

try {
  console.log(`Headless Chromium, first visits, median of ${runs} alternating runs each, milliseconds`);
  console.log(`page: ${pageHost.url}${link}; bare page: one input in ${basename(font)}`);
  console.log(`${'conditions'.padEnd(20)}${pad('page FP', 9)}${pad('page FCP', 10)}${pad('result', 9)}${pad('bare FP', 9)}${pad('bare FCP', 10)}${pad('FP ×bare', 10)}${pad('FCP ×bare', 11)}`);
  for (const condition of chosen) {
    const page = [];
    const bare = [];
    // One visit of each first, not counted: both start from the same state.
    await visit(pageHost.url + link, condition);
    await visit(bareHost.url + link, condition);
    for (let i = 0; i < runs; ++i) {
      page.push(await visit(pageHost.url + link, condition));
      bare.push(await visit(bareHost.url + link, condition));
    }
    const m = (list, key) => median(list.map((r) => r[key]));
    const cells = [m(page, 'fp'), m(page, 'fcp'), m(page, 'result'), m(bare, 'fp'), m(bare, 'fcp')];
    const ratios = [cells[0] / cells[3], cells[1] / cells[4]];
    console.log(
      `${condition.name.padEnd(20)}${pad(cells[0].toFixed(0), 9)}${pad(cells[1].toFixed(0), 10)}${pad(cells[2].toFixed(0), 9)}${pad(cells[3].toFixed(0), 9)}${pad(cells[4].toFixed(0), 10)}${pad(ratios[0].toFixed(2), 10)}${pad(ratios[1].toFixed(2), 11)}`,
    );
  }
  console.log('aim: first paint at most 1.1 × the bare page\'s');
} finally {
  await browser.close();
  await pageHost.close();
  await bareHost.close();
  await rm(bareRoot, { recursive: true });
}
