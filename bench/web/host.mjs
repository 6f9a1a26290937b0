// The host the figures are taken on: nginx on the loopback with the
// configuration the build wrote beside the site (its caching, its .br and .gz
// copies), as the site is published. A page of the benchmark's own (the bare
// page) gets a plain configuration and copies made before the host opens, as
// a host stores them precompressed.
import { readdir, readFile, stat, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { writeCompressedCopies } from '../../web/precompress.mjs';
import { serve, siteConfiguration } from '../../web/tests/server.mjs';

const plain = `gzip_static on;
brotli_static on;
gzip_vary on;
add_header Cache-Control "no-cache";
`;

// Resolves with { url, requests, close() }; requests lists each request's
// { path, status, bytes } (the body's bytes as sent). A site is served with
// the configuration beside it (nginx/zarvin-site.conf next to the site's
// folder, as the build and dist/ leave them); { plain: true } serves any
// folder with copies made for it.
export async function host(root, { plain: own = false } = {}) {
  let configuration;
  if (own) {
    for (const name of await readdir(root, { recursive: true })) {
      const file = join(root, name);
      if ((await stat(file)).isFile()) writeCompressedCopies(file, await readFile(file));
    }
    configuration = join(root, '.host.conf');
    await writeFile(configuration, plain);
  } else {
    const beside = resolve(root, '..', 'nginx', 'zarvin-site.conf');
    configuration = existsSync(beside) ? beside : siteConfiguration();
  }
  const server = await serve(root, { configuration });
  return {
    url: server.url,
    get requests() {
      return server.responses();
    },
    close: () => server.close(),
  };
}
