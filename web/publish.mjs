// Turns what the build made under fixed names into the site as it is
// published: every file whose content can change takes a hash of its content
// into its name, so a host may keep it for a year, and every reference follows
// it; the page, its worker and the manifest keep their names, since their
// addresses are the ones people and browsers know. Then writes the host's
// error pages (404, and 414 for an address too long) in the window's skin, the preview picture's Open Graph tags, the worker with
// the build's files and their hashes, and a .gz and .br copy of every text
// file and of the module.
//
// Usage: node publish.mjs --stage=DIR --site=DIR --worker=sw.js --headers=NGINX_CONF
//          --cached=a,b,... [--inline=a,b,...] [--preview=WINDOW.png]
//          [--url=https://...]
// or with --options=FILE, a JSON object of the same options, beside them.
// --cached names, as made, the files the worker keeps for use offline;
// --headers is the host's configuration, whose headers the worker stores the
// page with;
// --inline, the fonts the page's style carries inside itself as data: URLs
// (they are then no files of the site);
// --preview is a picture of the window for link previews; --url is the site's
// absolute address, which the tags that need one take (without it they are
// left out).
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { isText as text, writeCompressedCopies } from './precompress.mjs';

const given = Object.fromEntries(process.argv.slice(2).map((a) => {
  const m = a.match(/^--([a-z-]+)=(.*)$/s);
  if (!m) throw new Error(`publish: what is ${a}?`);
  return [m[1], m[2]];
}));
const options = { ...(given.options ? JSON.parse(readFileSync(given.options, 'utf8')) : {}), ...given };
for (const required of ['stage', 'site', 'worker', 'headers', 'cached']) {
  if (!(required in options)) throw new Error(`publish: --${required} is missing`);
}
const { stage, site } = options;

// The names that stay: the page, the manifest, the worker (written below),
// the host's error pages and the notices, which only people read.
const errorPages = { '404.html': 'Страница не найдена.', '414.html': 'Адрес слишком длинный.' };
const fixed = new Set(['index.html', 'manifest.webmanifest', 'sw.js', ...Object.keys(errorPages), 'THIRD-PARTY-NOTICES.txt']);
// What can name another file of the site (the notices only name other people's).
const naming = (name) => text(name) && !name.endsWith('.txt');

const sha256 = (data) => createHash('sha256').update(data).digest();
const escapeRegExp = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
// A name where it stands as a whole: not the tail of a longer name
// (core.js in zarvin-core.js) nor the head of one.
const whole = (name) => new RegExp(`(?<![\\w.-])${escapeRegExp(name)}(?![\\w-])`, 'g');
const attribute = (s) => s.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

function listFiles(root, under = '') {
  return readdirSync(join(root, under), { withFileTypes: true }).flatMap((entry) => {
    const name = under ? `${under}/${entry.name}` : entry.name;
    return entry.isDirectory() ? listFiles(root, name) : [name];
  });
}

const contents = new Map(listFiles(stage).map((name) => [name, readFileSync(join(stage, name))]));
for (const name of ['index.html', 'manifest.webmanifest']) {
  if (!contents.has(name)) throw new Error(`publish: no ${name} in ${stage}`);
}
// The link preview: the window in the middle of a picture of the size chats
// show best, on the page's own background.
if (options.preview) {
  const background = contents.get('index.html').toString('utf8').match(/--color-edit:([^;}]+)/)?.[1];
  if (!background) throw new Error('publish: the page names no background colour');
  contents.set('preview.png', execFileSync('convert', [options.preview, '-background', background.replace(/\s+/g, ','),
    '-gravity', 'center', '-extent', '1200x630', '-strip', 'png:-'], { maxBuffer: 1 << 26 }));
}

// A font the first frame cannot be drawn without comes inside the page's
// style: the page then paints as it arrives, without a second round trip
// for the font (on a phone's latency, longer than the font's own bytes take).
// Its preload goes: WebKitGTK fails the face when a preload names the same
// data: URL. The policy names the style by its hash, which follows.
const styleOf = (html) => html.match(/<style>([\s\S]*?)<\/style>/)?.[1];
const styleHash = (style) => `sha256-${sha256(Buffer.from(style, 'utf8')).toString('base64')}`;
for (const name of (options.inline ?? '').split(',').filter(Boolean)) {
  if (!name.endsWith('.woff2') || !contents.has(name)) throw new Error(`publish: no font ${name} to put inside the page`);
  const html = contents.get('index.html').toString('utf8');
  const style = styleOf(html);
  const reference = `url("${name}")`;
  if (!style?.includes(reference)) throw new Error(`publish: the page's style has no ${reference}`);
  const data = `data:font/woff2;base64,${contents.get(name).toString('base64')}`;
  const inside = style.replace(reference, `url("${data}")`);
  const preload = new RegExp(`<link rel="preload" href="${escapeRegExp(name)}"[^>]*>\n`);
  if (!preload.test(html)) throw new Error(`publish: the page does not preload ${name}`);
  contents.set('index.html', Buffer.from(html.replace(style, () => inside)
    .replace(preload, '')
    .replace(styleHash(style), styleHash(inside)), 'utf8'));
  contents.delete(name);
}
const hashable = [...contents.keys()].filter((name) => !fixed.has(name));

// A file's hash covers the hashed names it refers to, so files are renamed
// from the leaves up: the module before its glue, the glue before the script
// that imports it, and the page last.
const published = new Map();
function rewrite(name) {
  const body = contents.get(name);
  if (!naming(name)) return body;
  const before = body.toString('utf8');
  let after = before;
  for (const [old, now] of published) after = after.replace(whole(old), now);
  // The page's policy names its style by hash, and the style names the fonts.
  const style = name.endsWith('.html') && styleOf(before);
  if (style) after = after.replace(styleHash(style), styleHash(styleOf(after)));
  return Buffer.from(after, 'utf8');
}
const refersTo = (name) => naming(name)
  ? hashable.filter((other) => other !== name && whole(other).test(contents.get(name).toString('utf8')))
  : [];
const waiting = new Set(hashable);
while (waiting.size > 0) {
  const ready = [...waiting].filter((name) => refersTo(name).every((other) => published.has(other)));
  if (ready.length === 0) throw new Error(`publish: these files refer to each other: ${[...waiting].join(', ')}`);
  for (const name of ready) {
    const body = rewrite(name);
    const hash = sha256(body).toString('hex').slice(0, 12);
    const dot = name.lastIndexOf('.');
    published.set(name, `${name.slice(0, dot)}.${hash}${name.slice(dot)}`);
    contents.set(name, body);
    waiting.delete(name);
  }
}
for (const name of contents.keys()) {
  if (fixed.has(name)) contents.set(name, rewrite(name));
}

// Open Graph: what a chat shows of a shared link.
let page = contents.get('index.html').toString('utf8');
if (options.url) {
  const url = new URL(options.url);
  if (!/^https?:$/.test(url.protocol)) throw new Error(`publish: --url must be http or https: ${options.url}`);
  if (!url.pathname.endsWith('/')) url.pathname += '/';
  url.search = '';
  url.hash = '';
  const tags = [`<meta property="og:url" content="${attribute(url.href)}">`];
  if (published.has('preview.png')) {
    const png = contents.get('preview.png');
    tags.push(`<meta property="og:image" content="${attribute(new URL(published.get('preview.png'), url).href)}">`,
      `<meta property="og:image:type" content="image/png">`,
      `<meta property="og:image:width" content="${png.readUInt32BE(16)}">`,
      `<meta property="og:image:height" content="${png.readUInt32BE(20)}">`,
      `<meta name="twitter:card" content="summary_large_image">`);
  }
  const anchor = page.match(/<meta property="og:description"[^>]*>\n/);
  if (!anchor) throw new Error('publish: the page has no og:description to put the address after');
  page = page.replace(anchor[0], `${anchor[0]}${tags.join('\n')}\n`);
}
contents.set('index.html', Buffer.from(page, 'utf8'));

const policyOf = (html) => html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]+)">/)?.[1];
const policy = policyOf(page);
if (!policy) throw new Error('publish: the page has no security policy');

// An error page of the host's: the error box of the page as a page of its
// own, in the same style, saying message. It answers for any address, so
// what it loads goes by absolute path.
function errorPage(message) {
  const box = page.match(/<dialog id="errorBox"[\s\S]*?<\/dialog>/)?.[0];
  if (!box) throw new Error('publish: the page has no error box');
  const root = (html) => [...published.values()].reduce((out, name) => out.replace(whole(name), `/${name}`), html);
  const style = `${root(styleOf(page))}
.message-box{position:static}
a.message-ok{display:flex;align-items:center;justify-content:center;text-decoration:none}`;
  const title = page.match(/<title>[^<]*<\/title>/)[0];
  // Its own icon, or browsers ask for /favicon.ico and get this page again.
  const icon = page.match(/<link rel="icon"[^>]*>/)?.[0];
  if (!icon) throw new Error('publish: the page names no icon');
  const body = root(box)
    .replace(/<dialog id="errorBox"/, '<dialog open')
    .replace(/<p id="errorMessage" class="message"[^>]*><\/p>/, `<p class="message">${message}</p>`)
    .replace(/<button id="errorOk" class="button message-ok" type="button">([^<]*)<\/button>/,
      '<a class="button message-ok" href="/">$1</a>');
  if (!body.includes(message) || !body.includes('<a class')) {
    throw new Error('publish: the error box is not the one the error pages are made from');
  }
  return `<!doctype html>
<html lang="ru">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="${policy.replace(/'sha256-[^']+'/, `'${styleHash(style)}'`)}">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="robots" content="noindex">
${title}
${root(icon)}
<style>${style}</style>
</head>
<body>
${body}
</body>
</html>
`;
}
for (const [name, message] of Object.entries(errorPages)) contents.set(name, Buffer.from(errorPage(message), 'utf8'));

// The headers the host sends with every answer but its caching, as nginx's
// configuration sets them: the worker stores the page with them.
function hostHeaders(configuration) {
  const variables = Object.fromEntries([...configuration.matchAll(/^\s*set \$(\w+) "([^"]*)";/gm)]
    .map(([, name, value]) => [name, value]));
  const headers = { 'Content-Type': 'text/html; charset=utf-8' };
  for (const [, name, value] of configuration.matchAll(/^\s*add_header ([\w-]+) (\S+) always;/gm)) {
    if (name === 'Cache-Control') continue;
    const resolved = value.startsWith('$') ? variables[value.slice(1)] : value;
    if (resolved === undefined) throw new Error(`publish: the host's ${name} is an unknown ${value}`);
    headers[name] = resolved;
  }
  if (!headers['Content-Security-Policy']) throw new Error('publish: the host sends no security policy');
  return headers;
}

// The worker keeps the page (as the site's address), what it loads and the
// 404 page, each with the hash its bytes must have, under a cache named by
// the version and the whole site, so each new build stores a copy of its own.
const cached = [...options.cached.split(','), '404.html'].map((name) => {
  if (!contents.has(name)) throw new Error(`publish: the worker should keep ${name}, which the build did not make`);
  const integrity = `sha256-${sha256(contents.get(name)).toString('base64')}`;
  return [name === 'index.html' ? './' : published.get(name) ?? name, integrity];
});
const version = page.match(/<meta name="version" content="([^"]+)">/)?.[1];
if (!version) throw new Error('publish: the page names no version');
const digest = createHash('sha256');
for (const name of [...contents.keys()].sort()) digest.update(name).update(contents.get(name));
// Every browser fetches the worker again at each visit; its comments stay in
// the source.
const worker = readFileSync(options.worker, 'utf8')
  .replace(/^\s*\/\/.*\n/gm, '')
  .replace('@BUILD@', `${version}-${digest.digest('hex').slice(0, 16)}`)
  .replace('@FILES@', `[\n${cached.map(([name, integrity]) => `  ['${name}', '${integrity}'],\n`).join('')}]`)
  .replace('@PAGE_HEADERS@', JSON.stringify(hostHeaders(readFileSync(options.headers, 'utf8')), null, 2));
if (/@[A-Z_]+@/.test(worker)) throw new Error('publish: the worker has a hole left');
contents.set('sw.js', Buffer.from(worker, 'utf8'));

// The site anew, so no file of an older build stays beside it.
rmSync(site, { recursive: true, force: true });
for (const [name, body] of contents) {
  const path = join(site, published.get(name) ?? name);
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, body);
  writeCompressedCopies(path, body);
}
