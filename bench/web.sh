#!/bin/sh
# The browser edition's figures: bytes of a first visit (gzip and brotli), time
# to first paint and to the first Accept result beside the page's markup and
# style without its script and beside a bare page carrying its font as the
# page does, where a throttled first visit's time goes (a Chromium trace),
# and Lighthouse on its mobile profile. Run from anywhere after
# sh web/build.sh; an argument names another built site. RUNS=n sets the
# timing runs (15), TRACES=n the traced visits (3), LIGHTHOUSE_RUNS=n
# Lighthouse's runs (3).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
site=${1:-$root/dist/web}
# Node and npm come from Debian unless the machine has its own already.
node_packages=""
command -v node >/dev/null && command -v npm >/dev/null || node_packages="nodejs npm"
# shellcheck disable=SC2086
sh "$root/tools/deps.sh" chromium $node_packages
# Puppeteer must not fetch a browser of its own: Debian's Chromium is used.
[ -d "$root/web/node_modules/lighthouse" ] || (cd "$root/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci)
node "$root/bench/web/bytes.mjs" "$site"
echo
node "$root/bench/web/paint.mjs" "$site"
echo
node "$root/bench/web/trace.mjs" "$site"
echo
node "$root/bench/web/lighthouse.mjs" "$site"
