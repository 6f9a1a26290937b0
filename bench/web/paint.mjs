// Time to first paint and to the first Accept result in headless Chromium,
// beside two yardsticks: the page's own markup and style without its script
// (what the content costs, apart from the code), and a bare page that holds
// one input in the page's own font, carried as the page carries it. Fresh
// profile per run (first visit), the three alternating, medians with the
// quartiles' spread. Once on the loopback host as it is, once throttled like
// Lighthouse's phone.
import { rm } from 'node:fs/promises';
import { host } from './host.mjs';
import {
  freshTab, launchChromium, makeBarePage, makeScriptlessSite, median, pad, quantile, resultRole, siteFromArgs,
} from './tools.mjs';

const site = siteFromArgs();
const runs = Number(process.env.RUNS ?? 15);
const link = '?class=5&level=30&endurance=-7&strength=3&intellect=-1&agility=-20';

const { root: bareRoot, font } = await makeBarePage(site);
const scriptless = await makeScriptlessSite(site);

const conditions = [
  { name: 'loopback', network: null, cpu: 1 },
  // Lighthouse's mobile profile: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up, CPU slowed 4 times.
  { name: 'phone (throttled)', network: { latency: 150, downloadThroughput: 204800, uploadThroughput: 96000 }, cpu: 4 },
];

// ONLY=loopback (or phone) times one condition alone.
const only = process.env.ONLY;
const chosen = conditions.filter((c) => !only || c.name.startsWith(only));

const pageHost = await host(site);
const scriptlessHost = await host(scriptless.root);
const bareHost = await host(bareRoot, { plain: true });
const browser = await launchChromium();

// The pages timed, in the order they take turns; only the page computes a
// result, and ratios are to the bare page.
const pages = [
  { name: 'page', url: pageHost.url + link, computes: true },
  { name: 'page without script', url: scriptlessHost.url + link, computes: false },
  { name: 'bare page', url: bareHost.url + link, computes: false },
];

async function visit({ url, computes }, condition) {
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
      (computes) => (!computes || window.firstResult !== undefined)
        && performance.getEntriesByName('first-contentful-paint').length > 0,
      { timeout: 30000 },
      computes,
    );
    return await page.evaluate(() => ({
      fp: performance.getEntriesByName('first-paint')[0]?.startTime ?? NaN,
      fcp: performance.getEntriesByName('first-contentful-paint')[0].startTime,
      result: window.firstResult ?? NaN,
    }));
  } finally {
    await context.close();
  }
}

// The run-to-run spread: the first and third quartiles, as "q1–q3".
const spread = (values) => `${quantile(values, 0.25).toFixed(0)}–${quantile(values, 0.75).toFixed(0)}`;

try {
  console.log(`Headless Chromium, first visits, median of ${runs} alternating runs each (quartiles), milliseconds`);
  console.log(`page: ${pageHost.url}${link}; page without script: its markup and style alone; bare page: one input in ${font}`);
  console.log(`${'conditions'.padEnd(20)}${''.padEnd(21)}${pad('FP', 6)}${pad('(quartiles)', 13)}${pad('FCP', 6)}${pad('result', 8)}`
    + `${pad('FP ×bare', 10)}${pad('FCP ×bare', 11)}${pad('FP ×no script', 15)}`);
  for (const condition of chosen) {
    const times = new Map(pages.map((p) => [p, []]));
    // One visit of each first, not counted: all start from the same state.
    for (const p of pages) await visit(p, condition);
    for (let i = 0; i < runs; ++i) {
      for (const p of pages) times.get(p).push(await visit(p, condition));
    }
    const all = (p, key) => times.get(p).map((r) => r[key]);
    const m = (p, key) => median(all(p, key));
    const [, scriptlessPage, barePage] = pages;
    pages.forEach((p, n) => {
      console.log(`${(n === 0 ? condition.name : '').padEnd(20)}${p.name.padEnd(21)}${pad(m(p, 'fp').toFixed(0), 6)}`
        + `${pad(`(${spread(all(p, 'fp'))})`, 13)}${pad(m(p, 'fcp').toFixed(0), 6)}${pad(p.computes ? m(p, 'result').toFixed(0) : '', 8)}`
        + `${pad((m(p, 'fp') / m(barePage, 'fp')).toFixed(2), 10)}${pad((m(p, 'fcp') / m(barePage, 'fcp')).toFixed(2), 11)}`
        + `${pad((m(p, 'fp') / m(scriptlessPage, 'fp')).toFixed(2), 15)}`);
    });
  }
  console.log('aim: first paint at most 1.1 × the bare page\'s');
} finally {
  await browser.close();
  await pageHost.close();
  await scriptlessHost.close();
  await bareHost.close();
  await rm(bareRoot, { recursive: true });
  await scriptless.remove();
}
