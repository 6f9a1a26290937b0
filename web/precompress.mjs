// What a static host sends compressed, and how the copies it sends are made:
// text files and the module, as a .gz (gzip -9) and a .br (brotli at its
// best) beside each; fonts and pictures are compressed already. The build
// makes the site's copies with it, and the benchmarks their own pages'.
import { writeFileSync } from 'node:fs';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

export const isText = (name) => /\.(html|js|mjs|css|json|webmanifest|svg|txt)$/.test(name);
export const compressible = (name) => isText(name) || name.endsWith('.wasm');

export const gzip = (body) => gzipSync(body, { level: 9 });
export const brotli = (body, name = '') => brotliCompressSync(body, {
  params: {
    [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
    [constants.BROTLI_PARAM_MODE]: isText(name) ? constants.BROTLI_MODE_TEXT : constants.BROTLI_MODE_GENERIC,
    [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
  },
});

// Writes the file's copies beside it, where it is one a host compresses.
export function writeCompressedCopies(path, body) {
  if (!compressible(path)) return;
  writeFileSync(`${path}.gz`, gzip(body));
  writeFileSync(`${path}.br`, brotli(body, path));
}
