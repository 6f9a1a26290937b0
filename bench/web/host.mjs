// A static host as the site will meet one: text compressed with brotli (or gzip
// for clients without it) and a short cache lifetime. The
// test server sends everything uncompressed, which would skew both the timings
// and Lighthouse's verdict.
import { createServer } from 'node:http';
import { readFile, readdir } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { types } from '../../web/tests/server.mjs';


// What a host compresses: everything but formats that are compressed already.
export const compressible = (file) => !['.woff2', '.png', '.ico', '.jpg', '.webp'].includes(extname(file));

// gzip at level 9 and brotli at its best quality, as a host precompresses.
export const gzip = (body) => gzipSync(body, { level: 9 });
export const brotli = (body) =>
  brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  });

// Resolves with { url, requests, close() }; every request records its path and
// the bytes of the body sent. Every file is compressed before the host opens,
// as a host stores them precompressed: compressing on the first request would
// hold that response (brotli at quality 11 takes tens of milliseconds on the
// page) and block the whole host meanwhile, which counts against the site
// with the larger files, in Lighthouse's server response times above all.
export async function host(root) {
  const requests = [];
  const encoded = new Map();
  for (const name of await readdir(root, { recursive: true })) {
    const file = join(root, name);
    if (!compressible(file) || !types[extname(file)]) continue;
    const body = await readFile(file);
    encoded.set(`br ${file}`, brotli(body));
    encoded.set(`gzip ${file}`, gzip(body));
  }
  const encode = (file, encoding, body) => {
    const key = `${encoding} ${file}`;
    if (!encoded.has(key)) encoded.set(key, encoding === 'br' ? brotli(body) : gzip(body));
    return encoded.get(key);
  };
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(normalize(root) + sep)) {
      res.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      requests.push({ path, bytes: 0, status: 404 });
      res.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': types[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'max-age=600',
      Vary: 'Accept-Encoding',
    };
    const accepted = req.headers['accept-encoding'] ?? '';
    if (compressible(file) && /\bbr\b/.test(accepted)) {
      body = encode(file, 'br', body);
      headers['Content-Encoding'] = 'br';
    } else if (compressible(file) && /\bgzip\b/.test(accepted)) {
      body = encode(file, 'gzip', body);
      headers['Content-Encoding'] = 'gzip';
    }
    requests.push({ path, bytes: body.length, status: 200 });
    res.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        close: () =>
          new Promise((done) => {
            server.closeAllConnections();
            server.close(done);
          }),
      });
    });
  });
}
