#!/bin/sh
# Builds the browser edition on Debian 12 and tests it: installs what is
# missing (emscripten, the browsers and their drivers, the font and icon
# tools; the test tools from the npm registry, pinned by the lock file),
# builds the core as WebAssembly and the page from the layout, class and
# skin tables, runs the web tests through CTest, and leaves the site in
# dist/web/, ready for any static host.
#
# Usage: sh web/build.sh     (as root)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${ZARVIN_WEB_BUILD:-$root/build-web}

sh "$root/tools/deps.sh" \
    emscripten nodejs npm chromium chromium-driver firefox-esr webkit2gtk-driver \
    python3-fonttools python3-brotli brotli librsvg2-bin fonts-dejavu-extra

# The browsers are Debian's; npm must never fetch one of its own.
PUPPETEER_SKIP_DOWNLOAD=1
export PUPPETEER_SKIP_DOWNLOAD
if [ ! -d "$here/node_modules" ] || [ "$here/package-lock.json" -nt "$here/node_modules" ]; then
    (cd "$here" && npm ci --no-audit --no-fund)
fi

# The web tree builds only what the page and its tests need: the desktop
# window is there as the oracle the page is measured against.
cmake -S "$root" -B "$build" -G Ninja -DZARVIN_WEB=ON -DZARVIN_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure

rm -rf "$root/dist/web"
mkdir -p "$root/dist"
cp -R "$build/web/site" "$root/dist/web"
ls -l "$root/dist/web"
