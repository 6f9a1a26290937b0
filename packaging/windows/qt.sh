#!/bin/sh
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source (the
# version of the host's Qt, whose moc, rcc and uic then serve the cross build),
# or reuses the one an earlier run left. Prints the Qt prefix on stdout.
#
# The prefix is fixed, outside the work tree, and named after the Qt version
# and a hash of everything that shapes the build (the version, the configure
# options and the toolchain file), so a changed option builds anew beside the
# old one. An installed static Qt refers to itself by absolute
# path, so it can only be used where it was installed.
#
# Usage: sh packaging/windows/qt.sh          (as root; needs deb-src access)
# ZARVIN_QT_CACHE overrides the cache folder (default /opt/zarvin-calculator).
# ZARVIN_QT_SOURCE builds from a qt6-base source folder of your own instead
# of Debian's (a changed Qt, as the LGPL allows); that build is never reused.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cache=${ZARVIN_QT_CACHE:-/opt/zarvin-calculator}
toolchain=$here/mingw-w64-x86_64.cmake

log() { echo "qt.sh: $*" >&2; }

version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) ||
    { log "qt6-base-dev is not installed; run tools/deps.sh first"; exit 1; }

# Only what a Widgets program and its tests need, as small as it goes.
set -- \
    -release -static -opensource -confirm-license \
    -optimize-size \
    -nomake examples -nomake tests \
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion \
    -no-feature-sql -no-feature-network -no-feature-printsupport \
    -no-feature-concurrent -no-feature-xml -no-feature-dbus \
    -no-feature-mimetype-database \
    -no-opengl -no-feature-vulkan \
    -no-feature-jpeg -no-feature-gif -no-feature-ico \
    -no-feature-style-windowsvista \
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter \
    -no-feature-tabletevent \
    -no-feature-direct2d \
    -no-feature-directwrite3
# Why the options that are not plain module choices are there:
#   -optimize-size             -Os: the program ships as one .exe
#   -qt-*                      Qt's bundled copies; the MinGW sysroot has none
#   -no-feature-mimetype-database  the program never asks a file's type; the
#                              freedesktop.org list it would carry is GPL
#   -no-feature-jpeg/gif/ico   the program only reads PNG (built into QtGui)
#   -no-feature-style-windowsvista  the skin draws with Fusion everywhere
#   -no-feature-textmarkdown*, -textodfwriter  no rich text is ever read or saved
#   -no-feature-tabletevent    Debian's source lacks the third-party wintab
#   -no-feature-direct2d       that platform plugin needs wintab too
#   -no-feature-directwrite3   its font database does not link statically
#                              with this toolchain in 6.4; GDI's is used

own_source=${ZARVIN_QT_SOURCE:+$(cd "$ZARVIN_QT_SOURCE" && pwd)}
# The build folder's name is mapped away (see configure below); a cached Qt
# built before that mapping holds it, so the mapping is part of the key.
key=$( (echo "$version"; echo "$@"; echo file-prefix-map; cat "$toolchain"
        [ -z "$own_source" ] || echo "$own_source") |
    sha256sum | cut -c1-12)
prefix=$cache/qt-${version%%+*}-mingw-static-$key

if [ -f "$prefix/.complete" ] && [ -z "$own_source" ]; then
    log "reusing $prefix"
    echo "$prefix"
    exit 0
fi

# apt-get source needs a deb-src entry; mirror the machine's Debian ones.
has_deb_src() {
    grep -rqsE '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' \
        /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! has_deb_src; then
    src_list=/etc/apt/sources.list.d/zarvin-deb-src.sources
    log "adding deb-src entries in $src_list"
    : >"$src_list.new"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # Copies each deb822 stanza that names a Debian archive, as deb-src.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /URIs:[^\n]*debian/ && /Types:[^\n]*deb/ {
                 sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$src_list.new"
    done
    if [ -f /etc/apt/sources.list ]; then
        # One-line entries become the same stanzas.
        awk '$1 == "deb" && /debian/ {
                 i = 2; opts = "";
                 if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                 printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1);
                 for (j = i + 2; j <= NF; j++) printf " %s", $j;
                 printf "\n\n" }' /etc/apt/sources.list >>"$src_list.new"
    fi
    [ -s "$src_list.new" ] || { rm -f "$src_list.new"; log "no Debian apt entry to mirror"; exit 1; }
    mv "$src_list.new" "$src_list"
    apt-get update -qq
fi

rm -rf "$prefix"
mkdir -p "$prefix"
work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# The toolchain file goes with the installed Qt, which names it by path.
cp "$toolchain" "$prefix/"

if [ -n "$own_source" ]; then
    src=$own_source
else
    log "fetching qt6-base $version source (Debian's patches applied)"
    (cd "$work" && apt-get source -qq --only-source "qt6-base=$version") >"$work/source.log" 2>&1 ||
        { cat "$work/source.log" >&2; exit 1; }
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
    [ -n "$src" ] || { log "no source folder"; exit 1; }
fi

# -ffile-prefix-map: the build folder is a random temporary one; mapped away,
# Qt's objects (and so the program's .exe) hold no trace of where Qt was built.
log "configuring into $prefix"
mkdir "$work/build"
started=$(date +%s)
(cd "$work/build" && "$src/configure" -prefix "$prefix" "$@" \
    -qt-host-path /usr -- \
    -G Ninja \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work/=" \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work/=" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/${toolchain##*/}" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$work/configure.log" 2>&1 ||
    { tail -n 60 "$work/configure.log" >&2; exit 1; }

log "building (about 20 minutes on two cores)"
cmake --build "$work/build" >"$work/build.log" 2>&1 ||
    { grep -m 20 -B2 -A12 'error' "$work/build.log" >&2 || tail -n 60 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 ||
    { tail -n 60 "$work/install.log" >&2; exit 1; }

log "built in $(($(date +%s) - started)) s: $(du -sh "$prefix" | cut -f1)"
echo "$version $*" >"$prefix/.complete"
echo "$prefix"
