// The service worker, from its source with holes: the files it keeps (the
// page as the site's address, what it loads and the 404 page), each with the
// hash its bytes must have, under a cache named by the version and the whole
// site, so each new build stores a copy of its own; the host's headers,
// which it stores the page with; and the pattern of hashed names.
import { createHash } from 'node:crypto';
import { HASHED_NAME } from './names.mjs';

// The hex digits of the whole site's hash in the cache's name.
const BUILD_DIGITS = 16;

const integrity = (body) => `sha256-${createHash('sha256').update(body).digest('base64')}`;

export function worker(source, { contents, published, cached, pageHeaders }) {
  const files = [...cached, '404.html'].map((name) => {
    if (!contents.has(name)) throw new Error(`publish: the worker should keep ${name}, which the build did not make`);
    return [name === 'index.html' ? './' : published.get(name) ?? name, integrity(contents.get(name))];
  });
  const version = contents.get('index.html').toString('utf8').match(/<meta name="version" content="([^"]+)">/)?.[1];
  if (!version) throw new Error('publish: the page names no version');
  const digest = createHash('sha256');
  for (const name of [...contents.keys()].sort()) digest.update(name).update(contents.get(name));
  // Every browser fetches the worker again at each visit; its comments stay
  // in the source.
  const written = source
    .replace(/^\s*\/\/.*\n/gm, '')
    .replace('@BUILD@', `${version}-${digest.digest('hex').slice(0, BUILD_DIGITS)}`)
    .replace('@FILES@', `[\n${files.map(([name, hash]) => `  ['${name}', '${hash}'],\n`).join('')}]`)
    .replace('@PAGE_HEADERS@', JSON.stringify(pageHeaders, null, 2))
    .replace('@HASHED_NAME@', String(HASHED_NAME));
  if (/@[A-Z_]+@/.test(written)) throw new Error('publish: the worker has a hole left');
  return Buffer.from(written, 'utf8');
}
