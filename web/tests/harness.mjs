// What the web tests and the web benchmarks share: the built site, the table
// of roles the build writes from the layout, one launcher for each browser
// (Debian's Chromium and Firefox ESR through puppeteer-core, WebKitGTK
// through its WebKitWebDriver), and the native core's Accept as the oracle.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createServer } from 'node:net';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { HASH, HASHED_NAME } from '../publish/names.mjs';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
// The web build's tree, where the oracles and the role table are when no
// variable names them (as CTest does).
const buildTree = resolve(process.env.ZARVIN_WEB_BUILD ?? join(repo, 'build-web'), 'web');

export function built(variable, name) {
  const path = resolve(process.env[variable] ?? join(buildTree, name));
  if (!existsSync(path)) throw new Error(`no ${name} at ${path}: run sh web/build.sh or set ${variable}`);
  return path;
}

// The built site: SITE (as CTest sets it), else dist/web of the checkout.
export function siteRoot(site = process.env.SITE ?? join(repo, 'dist', 'web')) {
  const root = resolve(site);
  if (!existsSync(join(root, 'index.html'))) {
    throw new Error(`no site in ${root}: run sh web/build.sh or set SITE`);
  }
  return root;
}

// The layout's roles: { roles: { name: { control, link? } }, inputs: [the
// typed fields in the core's and the link's order], outputs: [the numbers
// Accept writes] }.
let roleTable;
export function roles() {
  roleTable ??= JSON.parse(readFileSync(built('ROLES', 'roles.json'), 'utf8'));
  return roleTable;
}

// The CSS selector of the control that plays a role; the page marks each
// with the role's name.
export const byRole = (role) => `[data-role="${role}"]`;

// As root Chromium starts only without its sandbox.
export const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
export const chromiumFlags = ['--headless=new', '--no-sandbox'];

// A reader's settings go in a fresh profile, removed as the browser closes:
// { minimumFontSize } in pixels; for Firefox also { textZoom }, its "Zoom
// text only" as a factor.
async function withProfile(setUp, launch) {
  if (!setUp) return launch({});
  const profile = mkdtempSync(join(tmpdir(), 'zarvin-profile-'));
  setUp(profile);
  const browser = await launch({ userDataDir: profile });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

export function launchChromium(options = {}, { minimumFontSize } = {}) {
  const setUp = minimumFontSize && ((profile) => {
    mkdirSync(join(profile, 'Default'));
    writeFileSync(join(profile, 'Default', 'Preferences'),
      JSON.stringify({ webkit: { webprefs: { minimum_font_size: minimumFontSize } } }));
  });
  return withProfile(setUp, (profile) => puppeteer.launch({
    browser: 'chrome', executablePath: chromiumPath, headless: true, args: chromiumFlags, ...profile, ...options,
  }));
}

// Firefox keeps its default zoom among the profile's site settings; with
// full zoom off it zooms the text only.
export function launchFirefox({ minimumFontSize, textZoom } = {}) {
  const setUp = textZoom && ((profile) => execFileSync('/usr/bin/python3', ['-c', `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1] + '/content-prefs.sqlite')
db.executescript('''
CREATE TABLE groups (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE settings (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE prefs (id INTEGER PRIMARY KEY, groupID INTEGER REFERENCES groups(id),
  settingID INTEGER NOT NULL REFERENCES settings(id), value BLOB, timestamp INTEGER NOT NULL DEFAULT 0);
INSERT INTO settings VALUES (1, 'browser.content.full-zoom');
PRAGMA user_version = 5;''')
db.execute('INSERT INTO prefs (groupID, settingID, value) VALUES (NULL, 1, ?)', (float(sys.argv[2]),))
db.commit()`, profile, String(textZoom)]));
  const prefs = {};
  if (textZoom) prefs['browser.zoom.full'] = false;
  // The page is Russian: Firefox takes the minimum of the Cyrillic group.
  if (minimumFontSize) prefs['font.minimum-size.x-cyrillic'] = minimumFontSize;
  return withProfile(setUp, (profile) => puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, extraPrefsFirefox: prefs, ...profile,
  }));
}

// Enough for the whole output of a tool that prints a picture or a file of
// the site (64 MiB); Node's own limit is a megabyte.
export const TOOL_OUTPUT_BYTES = 1 << 26;

// A picture's pixels, or those of a { left, top, width, height } part of
// it: its size, its bytes (r, g, b for each pixel, row by row) and at(x, y),
// the pixel there as [r, g, b], taken from the nearest edge outside it.
export function picture(file, part) {
  const crop = part ? ['-crop', `${part.width}x${part.height}+${part.left}+${part.top}`, '+repage'] : [];
  const rgb = execFileSync('convert', [file, ...crop, '-alpha', 'off', '-depth', '8', 'rgb:-'], { maxBuffer: TOOL_OUTPUT_BYTES });
  const [width, height] = part ? [part.width, part.height]
    : execFileSync('identify', ['-format', '%w %h', file], { encoding: 'utf8' }).split(' ').map(Number);
  const at = (x, y) => {
    const i = 3 * (Math.min(height - 1, Math.max(0, y)) * width + Math.min(width - 1, Math.max(0, x)));
    return [rgb[i], rgb[i + 1], rgb[i + 2]];
  };
  return { width, height, rgb, at };
}

// A loopback port free at the moment of asking.
export function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer().on('error', fail).listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// WebKitGTK's driver on a free port: { url, stop() }. It needs a display even
// when driven; without one it gets a private Xvfb. Its own process group, so
// that stopping ends Xvfb and the browser with it.
export async function startWebKitDriver() {
  const port = await freePort();
  const command = process.env.DISPLAY ? ['WebKitWebDriver'] : ['xvfb-run', '-a', 'WebKitWebDriver'];
  const driver = spawn(command[0], [...command.slice(1), `--port=${port}`], { stdio: 'ignore', detached: true });
  return {
    url: `http://127.0.0.1:${port}`,
    stop() {
      try {
        process.kill(-driver.pid);
      } catch {
        // already gone
      }
    },
  };
}

// The native core's answers, one per case. A case is { cls } with the typed
// text of every input role ({ level, endurance, ... }); an answer is
// { class, results: { summary, lifeForce, magicEnergy, freePoints } },
// { error: { text, quoted } } or { none: true }, keyed by the layout's roles.
export function nativeAccept(cases) {
  const { inputs } = roles();
  const lines = cases.flatMap((c) => [c.cls, ...inputs.map((role) => {
    if (typeof c[role] !== 'string') throw new Error(`the case ${JSON.stringify(c)} types no ${role}`);
    return c[role];
  })]);
  const out = execFileSync(built('ACCEPT_CLI', 'accept_cli'), { input: `${lines.join('\n')}\n`, encoding: 'utf8' });
  return out.trim().split('\n').map((line) => JSON.parse(line));
}

// What the error box says of a field that holds no whole number, stated
// once for every web test.
export const notAnInteger = (typed) => `'${typed}' is not a valid integer value.`;

// The class list's captions, in order, as the native core names them.
export function classCaptions() {
  const { inputs } = roles();
  const sheet = Object.fromEntries(inputs.map((role) => [role, '1']));
  const captions = [];
  for (let cls = 0; ; ++cls) {
    const [answer] = nativeAccept([{ cls, ...sheet }]);
    if (answer.none) return captions;
    captions.push(answer.class);
  }
}

// The desktop window as built: its controls, tab chain and focus and, with a
// path, a picture of it; accept names a case to press Accept with first, and
// errorBox a path for a picture of the error box that Accept then shows.
export function desktopWindow({ picture, accept, errorBox } = {}) {
  const args = [];
  if (accept) args.push('--accept', String(accept.cls), ...roles().inputs.map((role) => accept[role]));
  if (errorBox) args.push('--error-box', errorBox);
  if (picture) args.push(picture);
  // Qt's talk on stderr is shown only if the tool fails.
  return JSON.parse(execFileSync(built('LAYOUT_DUMP', 'layout_dump'), args,
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }));
}

// Publishes a stage as the build does, with the build's own options but
// those given ({ url: ... }), into site: another build of the site, or the
// same one for another address.
export function publishSite({ stage = built('STAGE', 'stage'), site, ...overrides }) {
  const options = built('PUBLISH_OPTIONS', 'publish-options.json');
  execFileSync(process.execPath, [join(repo, 'web', 'publish.mjs'), `--options=${options}`,
    `--stage=${stage}`, `--site=${site}`, ...Object.entries(overrides).map(([name, value]) => `--${name}=${value}`)],
  { stdio: 'pipe' });
  return site;
}

// A site's file name with its content's hash in it, or a compressed copy of one.
export const isHashedName = (name) => HASHED_NAME.test(name.replace(/\.(gz|br)$/, ''));
// The name a site's file was built with, before its content's hash joined it.
export const builtName = (name) => name.replace(new RegExp(`\\.${HASH}(\\.[a-z0-9]+)$`), '$1');

// Every file under root, by its path from there.
export function filesUnder(root, under = '') {
  return readdirSync(join(root, under), { withFileTypes: true }).flatMap((entry) => {
    const name = under ? `${under}/${entry.name}` : entry.name;
    return entry.isDirectory() ? filesUnder(root, name) : [name];
  });
}
