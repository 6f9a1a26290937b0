#!/bin/sh
# Builds the browser edition on Debian 12 and tests it: installs what is
# missing (emscripten, the browsers and their drivers, the font and icon
# tools; the test tools from the npm registry, pinned by the lock file),
# builds the core as WebAssembly and the page from the layout, class and
# skin tables, runs the web tests through CTest (against nginx on the
# loopback), and leaves the site in dist/web/, ready for any static host, and
# the nginx configuration that serves it in dist/nginx/.
#
# Usage: [ZARVIN_SITE_URL=https://...] sh web/build.sh     (as root)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${ZARVIN_WEB_BUILD:-$root/build-web}

# Node and npm come from Debian unless the machine has its own already.
node_packages=""
command -v node >/dev/null && command -v npm >/dev/null || node_packages="nodejs npm"
# shellcheck disable=SC2086
sh "$root/tools/deps.sh" $node_packages \
    emscripten chromium chromium-driver firefox-esr webkit2gtk-driver \
    python3-fonttools python3-brotli brotli librsvg2-bin fonts-dejavu-extra imagemagick \
    nginx libnginx-mod-http-brotli-static

# The browsers are Debian's; npm must never fetch one of its own.
PUPPETEER_SKIP_DOWNLOAD=1
export PUPPETEER_SKIP_DOWNLOAD
# npm ls fails when what is installed is not what the lock file pins.
if ! (cd "$here" && npm ls --all >/dev/null 2>&1); then
    (cd "$here" && npm ci --no-audit --no-fund)
fi

# A tree of its own: the page, the module, and the desktop window and core
# as the oracles the page is measured against; the GoogleTest suites stay
# with the main build. The site is made anew, so no file of an older build is
# left in it.
rm -rf "$build/web/stage" "$build/web/site"
# ZARVIN_SITE_URL, the site's absolute address, gives shared links their
# preview picture; once given, the build tree keeps it.
cmake -S "$root" -B "$build" -G Ninja -DZARVIN_WEB=ON -DZARVIN_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=Release ${ZARVIN_SITE_URL+"-DZARVIN_SITE_URL=$ZARVIN_SITE_URL"}
cmake --build "$build"
# ZARVIN_WEB_TESTS=0 only makes the site, for a release of a tested commit.
[ "${ZARVIN_WEB_TESTS:-1}" = 0 ] || ctest --test-dir "$build" --output-on-failure

rm -rf "$root/dist/web" "$root/dist/nginx"
mkdir -p "$root/dist"
cp -R "$build/web/site" "$root/dist/web"
cp -R "$build/web/nginx" "$root/dist/nginx"
ls -l "$root/dist/web" "$root/dist/nginx"
