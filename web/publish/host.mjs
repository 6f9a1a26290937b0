// The host's nginx configuration: written from its template with the pattern
// of hashed names, and read for the headers nginx sends with every answer but
// its caching, which the worker stores the page with.
import { HASHED_NAME } from './names.mjs';

export function hostConfiguration(template) {
  const configuration = template.replaceAll('@HASHED_NAME@', HASHED_NAME.source);
  if (/@[A-Z_]+@/.test(configuration)) throw new Error('configure-host: the configuration has a hole left');
  return configuration;
}

export function hostHeaders(configuration) {
  const variables = Object.fromEntries([...configuration.matchAll(/^\s*set \$(\w+) "([^"]*)";/gm)]
    .map(([, name, value]) => [name, value]));
  const headers = { 'Content-Type': 'text/html; charset=utf-8' };
  for (const [, name, value] of configuration.matchAll(/^\s*add_header ([\w-]+) (\S+) always;/gm)) {
    if (name === 'Cache-Control') continue;
    const resolved = value.startsWith('$') ? variables[value.slice(1)] : value;
    if (resolved === undefined) throw new Error(`publish: the host's ${name} is an unknown ${value}`);
    headers[name] = resolved;
  }
  if (!headers['Content-Security-Policy']) throw new Error('publish: the host sends no security policy');
  return headers;
}
