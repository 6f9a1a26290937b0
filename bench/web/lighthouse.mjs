// Lighthouse (web/node_modules, 12.2.3) on its default mobile profile against
// Debian's Chromium: the four category scores, the metrics, and every audit
// that does not pass, with a few of the elements or files it names. Then its
// simulated paint times beside the bare page's: they come from the pages'
// request graphs, so a busy machine sways them far less than measured ones.
import { execFile } from 'node:child_process';
import { rm } from 'node:fs/promises';
import { resolve } from 'node:path';
import { promisify } from 'node:util';
import { host } from './host.mjs';
import { chromiumFlags, chromiumPath, makeBarePage, repo, siteFromArgs } from './tools.mjs';

async function lighthouse(root, extra = [], options = {}) {
  const server = await host(root, options);
  try {
    const { stdout } = await promisify(execFile)(
      process.execPath,
      [
        resolve(repo, 'web/node_modules/lighthouse/cli/index.js'),
        server.url,
        '--output=json',
        '--output-path=stdout',
        '--quiet',
        `--chrome-flags=${chromiumFlags.join(' ')}`,
        ...extra,
      ],
      { env: { ...process.env, CHROME_PATH: chromiumPath }, maxBuffer: 64 << 20 },
    );
    return JSON.parse(stdout);
  } finally {
    await server.close();
  }
}

const site = siteFromArgs();
const report = await lighthouse(site);
const { categories, audits } = report;
console.log(`Lighthouse ${report.lighthouseVersion}, ${report.configSettings.formFactor}, ${report.environment.hostUserAgent}`);
if (report.runtimeError) console.log(`runtime error: ${report.runtimeError.code} ${report.runtimeError.message}`);
for (const warning of report.runWarnings) console.log(`warning: ${warning}`);
console.log(
  Object.values(categories)
    .map((c) => `${c.title} ${c.score === null ? '?' : Math.round(c.score * 100)}`)
    .join(' · '),
);
const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index'];
console.log(metrics.map((id) => `${audits[id].title}: ${audits[id].displayValue}`).join(' · '));
const scored = ['binary', 'numeric', 'metricSavings'];
for (const category of Object.values(categories)) {
  const failing = category.auditRefs
    .map((ref) => audits[ref.id])
    .filter((a) => scored.includes(a.scoreDisplayMode) && a.score !== null && a.score < 1);
  console.log(`\n${category.title}: ${failing.length ? 'not passing:' : 'every audit passes'}`);
  for (const a of failing) {
    console.log(`  ${a.id} (${a.score}): ${a.title}${a.displayValue ? ` — ${a.displayValue}` : ''}`);
    for (const item of (a.details?.items ?? []).slice(0, 4)) {
      const what = item.node?.snippet ?? item.url ?? item.source?.url ?? item.description ?? JSON.stringify(item).slice(0, 120);
      console.log(`      ${String(what).slice(0, 140)}`);
    }
  }
}

const bare = await makeBarePage(site);
try {
  const yardstick = (await lighthouse(bare.root, ['--only-categories=performance'], { plain: true })).audits;
  console.log('\nSimulated on the mobile profile (ms): page, bare page, ratio');
  for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'speed-index']) {
    const [a, b] = [audits[id].numericValue, yardstick[id].numericValue];
    console.log(`  ${audits[id].title.padEnd(26)}${a.toFixed(0).padStart(6)}${b.toFixed(0).padStart(7)}${(a / b).toFixed(2).padStart(7)}`);
  }
} finally {
  await rm(bare.root, { recursive: true });
}
