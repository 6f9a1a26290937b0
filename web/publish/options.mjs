// What publish.mjs is asked to do: --name=value for each option, beside
// --options=FILE, a JSON object of the same options, which the command line
// overrides. The lists (--cached, --inline) come back as arrays.
import { readFileSync } from 'node:fs';

const REQUIRED = ['stage', 'site', 'worker', 'headers', 'cached', 'error-style', 'error-face'];

export function readOptions(args) {
  const given = Object.fromEntries(args.map((a) => {
    const m = a.match(/^--([a-z-]+)=(.*)$/s);
    if (!m) throw new Error(`publish: what is ${a}?`);
    return [m[1], m[2]];
  }));
  const options = { ...(given.options ? JSON.parse(readFileSync(given.options, 'utf8')) : {}), ...given };
  for (const required of REQUIRED) {
    if (!(required in options)) throw new Error(`publish: --${required} is missing`);
  }
  return {
    ...options,
    cached: options.cached.split(','),
    inline: (options.inline ?? '').split(',').filter(Boolean),
  };
}
