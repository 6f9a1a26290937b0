// The host the figures are taken on: nginx on the loopback with the
// configuration the build wrote beside the site (its caching, its .br and .gz
// copies), as the site is published. A page of the benchmark's own (the bare
// page) gets a plain configuration and copies made before the host opens, as
// a host stores them precompressed.
import { readdir, readFile, stat, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { serve, siteConfiguration } from '../../web/tests/server.mjs';

// What a host compresses: everything but formats that are compressed already.
export const compressible = (file) =>
  !['.woff2', '.png', '.ico', '.jpg', '.webp', '.gz', '.br'].includes(extname(file));

// gzip at level 9 and brotli at its best quality, as the build precompresses.
export const gzip = (body) => gzipSync(body, { level: 9 });
export const brotli = (body) =>
  brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  });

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
      if (!(await stat(file)).isFile() || !compressible(file)) continue;
      const body = await readFile(file);
      await writeFile(`${file}.gz`, gzip(body));
      await writeFile(`${file}.br`, brotli(body));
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
