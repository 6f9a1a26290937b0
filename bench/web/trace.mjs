// Where a first visit's time goes, from Chromium traces of visits of the
// page and of the bare page on the phone profile (CPU slowed 4 times,
// Lighthouse's network): the main thread's work before the first paint by
// kind (parsing, style, layout, script, paint), its work after the first
// contentful paint, the long tasks after it with what held them, and the
// requests in the order they were asked for, with their priority and when
// they ended. Beside the times between events, which a busy machine sways,
// come thread times (the CPU a task used), which it sways far less; four
// times a task's thread time is what Lighthouse's simulated phone makes of
// it. TRACES=n traces n visits of each and gives medians (3); DETAIL=n and
// MIN=ms set how many inner events of a long task are named, from what
// length (5, 3); LOOPBACK=1 traces the loopback as it is.
import { rm } from 'node:fs/promises';
import { host } from './host.mjs';
import { freshTab, launchChromium, makeBarePage, median, pad, siteFromArgs } from './tools.mjs';

const site = siteFromArgs();
const runs = Number(process.env.TRACES ?? 3);
// LOOPBACK=1 traces the loopback as it is instead.
const loopback = Boolean(process.env.LOOPBACK);
const network = loopback ? null : { latency: 150, downloadThroughput: 204800, uploadThroughput: 96000 };
const cpu = loopback ? 1 : 4;
const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'loading', 'toplevel',
  'blink.user_timing', 'v8', 'v8.execute', 'disabled-by-default-v8.compile'];

// What a main thread event counts as.
const kinds = {
  ParseHTML: 'parse HTML',
  ParseAuthorStyleSheet: 'parse style',
  UpdateLayoutTree: 'style',
  Layout: 'layout',
  PrePaint: 'paint',
  Paint: 'paint',
  Layerize: 'paint',
  'v8.compileModule': 'script',
  'v8.compile': 'script',
  EvaluateScript: 'script',
  'v8.evaluateModule': 'script',
  FunctionCall: 'script',
  'v8.wasm.compiledModule': 'wasm',
  'v8.wasm.streamFromResponseCallback': 'wasm',
  'wasm.SyncInstantiate': 'wasm',
  'v8.wasm.instantiate': 'wasm',
};

async function trace(browser, url) {
  const { context, page, devtools } = await freshTab(browser, { network, cpu, watchRequests: true });
  try {
    const requests = new Map();
    devtools.on('Network.requestWillBeSent', (e) => requests.set(e.requestId, {
      url: new URL(e.request.url).pathname, priority: e.request.initialPriority, sent: e.timestamp,
    }));
    devtools.on('Network.loadingFinished', (e) => {
      const r = requests.get(e.requestId);
      if (r) Object.assign(r, { done: e.timestamp, bytes: e.encodedDataLength });
    });
    await page.tracing.start({ categories });
    await page.goto(url, { waitUntil: 'load' });
    // Quiet for a while: the module's compilation and the worker come after load.
    await page.waitForNetworkIdle({ idleTime: 1500 });
    await new Promise((done) => setTimeout(done, 1000));
    const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8')).traceEvents;
    return { events, requests: [...requests.values()] };
  } finally {
    await context.close();
  }
}

// The page's renderer main thread and the figures from its events.
function analyse({ events, requests }) {
  const navigation = events.find((e) => e.name === 'navigationStart' && e.args?.data?.isLoadingMainFrame
    && /^http/.test(e.args.data.documentLoaderURL ?? ''));
  const { pid } = navigation;
  const tid = events.find((e) => e.pid === pid && e.name === 'thread_name' && e.args.name === 'CrRendererMain').tid;
  const t0 = navigation.ts;
  const mark = (name) => events.find((e) => e.pid === pid && e.name === name && e.ts >= t0)?.ts;
  const fp = mark('firstPaint');
  const fcp = mark('firstContentfulPaint');
  const main = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X' && e.ts >= t0);
  // Only the outermost event of a kind counts (a FunctionCall inside an
  // EvaluateScript is not counted twice).
  const before = {};
  const beforeCpu = {};
  const open = [];
  for (const e of main.filter((x) => kinds[x.name] && x.ts < fp).sort((a, b) => a.ts - b.ts)) {
    while (open.length && open.at(-1) <= e.ts) open.pop();
    if (open.length) continue;
    open.push(e.ts + (e.dur ?? 0));
    before[kinds[e.name]] = (before[kinds[e.name]] ?? 0) + (e.dur ?? 0) / 1000;
    beforeCpu[kinds[e.name]] = (beforeCpu[kinds[e.name]] ?? 0) + (e.tdur ?? 0) / 1000;
  }
  // After the first contentful paint, until quiet: thread time by kind.
  const afterKinds = {};
  const openAfter = [];
  for (const e of main.filter((x) => kinds[x.name] && x.ts >= (fcp ?? fp)).sort((a, b) => a.ts - b.ts)) {
    while (openAfter.length && openAfter.at(-1) <= e.ts) openAfter.pop();
    if (openAfter.length) continue;
    openAfter.push(e.ts + (e.dur ?? 0));
    afterKinds[kinds[e.name]] = (afterKinds[kinds[e.name]] ?? 0) + (e.tdur ?? 0) / 1000;
  }
  const forced = main.filter((e) => e.name === 'Layout' && e.ts < fp && e.args?.beginData?.stackTrace).length;
  const tasks = main.filter((e) => e.name === 'RunTask' && e.dur);
  const busyBefore = tasks.filter((e) => e.ts < fp).reduce((s, e) => s + e.dur, 0) / 1000;
  const cpuBefore = tasks.filter((e) => e.ts < fp).reduce((s, e) => s + (e.tdur ?? 0), 0) / 1000;
  const long = tasks.filter((e) => e.ts >= (fcp ?? fp) && e.dur > 50000);
  const blocking = long.reduce((s, e) => s + e.dur / 1000 - 50, 0);
  // The same from each task's thread time (the CPU it used, which neither the
  // throttling's pauses nor other programs on the machine lengthen) times
  // four, as Lighthouse simulates its phone from an unthrottled run.
  const after = tasks.filter((e) => e.ts >= (fcp ?? fp) && e.tdur !== undefined);
  const cpuBlocking = after.reduce((s, e) => s + Math.max(0, (4 * e.tdur) / 1000 - 50), 0);
  const cpuLongest = Math.max(0, ...after.map((e) => (4 * e.tdur) / 1000));
  // What each long task held the thread for: its biggest inner events.
  const listed = tasks.filter((e) => e.ts >= (fcp ?? fp) && (e.dur > 50000 || 4 * (e.tdur ?? 0) > 50000));
  const inside = listed.map((task) => ({
    at: (task.ts - t0) / 1000,
    dur: task.dur / 1000,
    cpu: (task.tdur ?? NaN) / 1000,
    what: main.filter((e) => e !== task && e.ts >= task.ts && e.ts < task.ts + task.dur && e.dur > Number(process.env.MIN ?? 3) * 1000
        && !['ThreadControllerImpl::RunTask', 'v8.callFunction', 'V8.CompileIgnition', 'V8.CompileCode'].includes(e.name))
      .sort((a, b) => b.dur - a.dur).slice(0, Number(process.env.DETAIL ?? 5))
      .map((e) => `${e.name} ${(e.dur / 1000).toFixed(0)}/${((e.tdur ?? 0) / 1000).toFixed(0)}${e.args?.data?.url ? ` ${e.args.data.url.replace(/^.*\//, '')}` : ''}`),
  }));
  const first = Math.min(...requests.map((r) => r.sent));
  return {
    fp: (fp - t0) / 1000,
    fcp: ((fcp ?? fp) - t0) / 1000,
    busyBefore,
    cpuBefore,
    before,
    beforeCpu,
    forced,
    longest: Math.max(0, ...tasks.filter((e) => e.ts >= (fcp ?? fp)).map((e) => e.dur / 1000)),
    blocking,
    cpuBlocking,
    cpuLongest,
    afterKinds,
    inside,
    requests: requests.map((r) => ({ ...r, sent: (r.sent - first) * 1000, done: (r.done - first) * 1000 })),
  };
}

const { root: bareRoot } = await makeBarePage(site);
const pageHost = await host(site);
const bareHost = await host(bareRoot, { plain: true });
const browser = await launchChromium();
try {
  const results = { page: [], bare: [] };
  for (let i = 0; i < runs; ++i) {
    results.page.push(analyse(await trace(browser, pageHost.url)));
    results.bare.push(analyse(await trace(browser, bareHost.url)));
  }
  console.log(`Chromium traces of first visits ${loopback ? 'on the loopback' : 'on the phone profile'}, median of ${runs} each, milliseconds`);
  const allKinds = [...new Set(Object.values(kinds))];
  // Before the first paint, each row's time and, where it has one, its thread
  // time: on a machine whose cores the browser's processes share, the
  // second shows the work itself.
  console.log(`${''.padEnd(30)}${pad('page', 9)}${pad('bare', 9)}${pad('page CPU', 10)}${pad('bare CPU', 10)}`);
  const cells = (get, width) => ['page', 'bare'].map((w) => pad(median(results[w].map(get)).toFixed(1), width)).join('');
  const row = (label, get, getCpu) => console.log(`${label.padEnd(30)}${cells(get, 9)}${getCpu ? cells(getCpu, 10) : ''}`);
  row('first paint', (r) => r.fp);
  row('first contentful paint', (r) => r.fcp);
  row('main thread busy before FP', (r) => r.busyBefore, (r) => r.cpuBefore);
  for (const kind of allKinds) row(`  ${kind}`, (r) => r.before[kind] ?? 0, (r) => r.beforeCpu[kind] ?? 0);
  row('forced layouts before FP', (r) => r.forced);
  row('longest task after FCP', (r) => r.longest);
  row('blocking time after FCP', (r) => r.blocking);
  for (const kind of allKinds) row(`  ${kind} after FCP, thread time`, (r) => r.afterKinds[kind] ?? 0);
  row('longest, 4 × thread time', (r) => r.cpuLongest);
  row('blocking, 4 × thread time', (r) => r.cpuBlocking);
  for (const which of ['page', 'bare']) {
    const last = results[which].at(-1);
    console.log(`\nThe ${which === 'page' ? 'page' : 'bare page'}'s requests (last run): asked at, done at, priority, bytes`);
    for (const r of last.requests) {
      console.log(`  ${r.url.slice(0, 36).padEnd(36)}${pad(r.sent.toFixed(0), 7)}${pad((r.done ?? NaN).toFixed(0), 7)}  ${r.priority.padEnd(9)}${pad(r.bytes ?? '', 7)}`);
    }
  }
  console.log('\nThe page\'s long tasks after its first contentful paint, by length or by four times their thread time (last run):'
    + ' start, length, thread time, what held it');
  for (const task of results.page.at(-1).inside) {
    console.log(`  ${pad(task.at.toFixed(0), 6)}${pad(task.dur.toFixed(0), 6)}${pad(task.cpu.toFixed(0), 6)}  ${task.what.join(' · ')}`);
  }
} finally {
  await browser.close();
  await pageHost.close();
  await bareHost.close();
  await rm(bareRoot, { recursive: true });
}
