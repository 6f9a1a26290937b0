// The site's files as publishing holds them, a Map from each path to its
// bytes: read from the build's stage, written out as the site under their
// published names, each beside the compressed copies a host sends.
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { writeCompressedCopies } from '../precompress.mjs';

function listFiles(root, under = '') {
  return readdirSync(join(root, under), { withFileTypes: true }).flatMap((entry) => {
    const name = under ? `${under}/${entry.name}` : entry.name;
    return entry.isDirectory() ? listFiles(root, name) : [name];
  });
}

export function readStage(stage) {
  const contents = new Map(listFiles(stage).map((name) => [name, readFileSync(join(stage, name))]));
  for (const name of ['index.html', 'manifest.webmanifest']) {
    if (!contents.has(name)) throw new Error(`publish: no ${name} in ${stage}`);
  }
  return contents;
}

// The site anew, so no file of an older build stays beside it.
export function writeSite(site, contents, published) {
  rmSync(site, { recursive: true, force: true });
  for (const [name, body] of contents) {
    const path = join(site, published.get(name) ?? name);
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, body);
    writeCompressedCopies(path, body);
  }
}
