// A look at the built site on this machine, served as it is published: nginx
// with the site's configuration, on a free loopback port, until Ctrl+C.
//
//   node web/serve.mjs            (after sh web/build.sh)
import { resolve } from 'node:path';
import { repo } from './tests/harness.mjs';
import { serve } from './tests/server.mjs';

const site = await serve(resolve(repo, 'dist', 'web'), {
  configuration: resolve(repo, 'dist', 'nginx', 'zarvin-site.conf'),
});
console.log(`The site is at ${site.url} (Ctrl+C stops it)`);
const stop = () => site.close().then(() => process.exit(0));
process.on('SIGINT', stop);
process.on('SIGTERM', stop);
