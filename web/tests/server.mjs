// The site served on the loopback as it is published: Debian's nginx with
// the configuration the build writes beside the site, started without
// privileges (its own prefix, pid, logs and temporary files in a fresh
// folder, a free port) and stopped to take the site offline.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { freePort, repo } from './harness.mjs';

// The configuration the build wrote for the site: NGINX_SITE (as CTest sets
// it), else the one beside the web build's site.
export function siteConfiguration() {
  const path = resolve(process.env.NGINX_SITE
    ?? join(process.env.ZARVIN_WEB_BUILD ?? join(repo, 'build-web'), 'web', 'nginx', 'zarvin-site.conf'));
  if (!existsSync(path)) throw new Error(`no nginx configuration at ${path}: run sh web/build.sh or set NGINX_SITE`);
  return path;
}

const brotliModule = '/usr/lib/nginx/modules/ngx_http_brotli_static_module.so';

const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const answers = (port) => new Promise((done) => {
  const socket = connect(port, '127.0.0.1', () => { socket.destroy(); done(true); });
  socket.on('error', () => done(false));
});

// Resolves with { url, requests, responses(), close() }; url ends in '/'.
// requests lists the path of every request so far, responses() each one's
// { path, status, bytes } (the body's bytes as sent), from nginx's access log.
export async function serve(root, { configuration = siteConfiguration() } = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'zarvin-nginx-'));
  const log = join(folder, 'access.log');
  // A port taken between the probe and nginx's start is tried again.
  for (let attempt = 1; ; ++attempt) {
    const port = await freePort();
    // No master process: the one process that serves is the one to stop,
    // and it keeps the user it was started as.
    writeFileSync(join(folder, 'nginx.conf'), `load_module ${brotliModule};
daemon off;
master_process off;
pid ${folder}/nginx.pid;
error_log ${folder}/error.log;
events { worker_connections 256; }
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    log_format paths '$status $body_bytes_sent $request_uri';
    access_log ${log} paths;
    client_body_temp_path ${folder}/body;
    proxy_temp_path ${folder}/proxy;
    fastcgi_temp_path ${folder}/fastcgi;
    uwsgi_temp_path ${folder}/uwsgi;
    scgi_temp_path ${folder}/scgi;
    server {
        listen 127.0.0.1:${port};
        root ${resolve(root)};
        include ${configuration};
    }
}
`);
    const nginx = spawn('nginx', ['-p', folder, '-c', join(folder, 'nginx.conf'), '-e', join(folder, 'error.log')],
      { stdio: ['ignore', 'ignore', 'pipe'] });
    let said = '';
    nginx.stderr.on('data', (chunk) => { said += chunk; });
    const exited = new Promise((done) => nginx.on('exit', done));
    let up = false;
    for (let wait = 0; wait < 200 && nginx.exitCode === null && !up; ++wait) {
      up = await answers(port);
      if (!up) await pause(25);
    }
    if (!up) {
      nginx.kill('SIGKILL');
      await exited;
      const errors = existsSync(join(folder, 'error.log')) ? readFileSync(join(folder, 'error.log'), 'utf8') : '';
      if (attempt < 3 && /in use/.test(errors + said)) continue;
      rmSync(folder, { recursive: true, force: true });
      throw new Error(`nginx did not start: ${said}${errors}`);
    }
    // A test run that ends without closing leaves no server behind.
    const orphan = () => nginx.kill('SIGKILL');
    process.once('exit', orphan);
    let stopped;
    let kept;
    const path = (uri) => {
      const { pathname } = new URL(uri, 'http://127.0.0.1');
      try {
        return decodeURIComponent(pathname);
      } catch {
        return pathname;
      }
    };
    const responses = () => (kept ?? (existsSync(log) ? readFileSync(log, 'utf8') : '')).split('\n')
      .filter(Boolean)
      .map((line) => {
        const [status, bytes, uri] = line.split(' ');
        return { path: path(uri), status: Number(status), bytes: Number(bytes) };
      });
    return {
      url: `http://127.0.0.1:${port}/`,
      get requests() { return responses().map((r) => r.path); },
      responses,
      // Safe to call twice; the second waits for the first.
      close() {
        stopped ??= (async () => {
          process.off('exit', orphan);
          nginx.kill('SIGTERM');
          await exited;
          kept = existsSync(log) ? readFileSync(log, 'utf8') : '';
          rmSync(folder, { recursive: true, force: true });
        })();
        return stopped;
      },
    };
  }
}
