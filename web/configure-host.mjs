// Writes the host's nginx configuration from its template, with the pattern
// of hashed names publish.mjs gives the site's files filled in. Nothing of a
// build goes into it, so the host's configuration never changes with one.
//
// Usage: node configure-host.mjs TEMPLATE OUT
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { hostConfiguration } from './publish/host.mjs';

const [template, out, ...rest] = process.argv.slice(2);
if (!out || rest.length > 0) throw new Error('usage: node configure-host.mjs TEMPLATE OUT');
mkdirSync(dirname(out), { recursive: true });
writeFileSync(out, hostConfiguration(readFileSync(template, 'utf8')));
