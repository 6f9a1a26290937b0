// Every file whose content can change takes a hash of its content into its
// name, so a host may keep it for a year, and every file that names it
// follows.
import { createHash } from 'node:crypto';
import { isText } from '../precompress.mjs';
import { followStyle, styleOf } from './policy.mjs';

// The hex digits of a file's SHA-256 its name carries: 48 bits, so no two of
// the files the host and the browsers keep share a name by chance.
export const HASH_DIGITS = 12;
// The hash as a name carries it, and a name that carries one
// (main.0123456789ab.js). The worker, the host's configuration, deploy.sh
// (through the worker) and the tests take the pattern from here.
export const HASH = `[0-9a-f]{${HASH_DIGITS}}`;
export const HASHED_NAME = new RegExp(`\\.${HASH}\\.[a-z0-9]+$`);

export const escapeRegExp = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
// A name where it stands as a whole: not the tail of a longer name
// (core.js in zarvin-core.js) nor the head of one.
export const whole = (name) => new RegExp(`(?<![\\w.-])${escapeRegExp(name)}(?![\\w-])`, 'g');

// What can name another file of the site (the notices only name other people's).
const naming = (name) => isText(name) && !name.endsWith('.txt');

function hashedName(name, body) {
  const hash = createHash('sha256').update(body).digest('hex').slice(0, HASH_DIGITS);
  const dot = name.lastIndexOf('.');
  return `${name.slice(0, dot)}.${hash}${name.slice(dot)}`;
}

// Renames every file of contents but the fixed ones, rewriting what names
// them; returns each renamed file's published name by its name as made.
export function hashNames(contents, fixed) {
  const hashable = [...contents.keys()].filter((name) => !fixed.has(name));
  const published = new Map();
  function rewrite(name) {
    const body = contents.get(name);
    if (!naming(name)) return body;
    const before = body.toString('utf8');
    let after = before;
    for (const [old, now] of published) after = after.replace(whole(old), now);
    // The page's policy names its style by hash, and the style names the fonts.
    const style = name.endsWith('.html') && styleOf(before);
    if (style) after = followStyle(after, style, styleOf(after));
    return Buffer.from(after, 'utf8');
  }
  const refersTo = (name) => naming(name)
    ? hashable.filter((other) => other !== name && whole(other).test(contents.get(name).toString('utf8')))
    : [];

  // A file's hash covers the hashed names it refers to, so files are renamed
  // from the leaves up: the module before its glue, the glue before the
  // script that imports it, and the page last.
  const waiting = new Set(hashable);
  while (waiting.size > 0) {
    const ready = [...waiting].filter((name) => refersTo(name).every((other) => published.has(other)));
    if (ready.length === 0) throw new Error(`publish: these files refer to each other: ${[...waiting].join(', ')}`);
    for (const name of ready) {
      const body = rewrite(name);
      published.set(name, hashedName(name, body));
      contents.set(name, body);
      waiting.delete(name);
    }
  }
  for (const name of contents.keys()) {
    if (fixed.has(name)) contents.set(name, rewrite(name));
  }
  return published;
}
