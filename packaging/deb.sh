#!/bin/sh
# Builds the Debian source and binary packages from debian/, as Debian builds
# a package: dpkg-buildpackage with Debian's build flags, the tests run unless
# DEB_BUILD_OPTIONS has nocheck. The build works on a copy of the checkout's
# files (tracked, and new ones not ignored), so no build tree lands in the
# checkout and none of its own build folders lands in the package.
# Leaves the .dsc, the source tarball, the .deb and the .buildinfo in OUT_DIR
# (default dist/deb/).
#
# Usage: sh packaging/deb.sh [OUT_DIR]     (as root)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/dist/deb}

sh "$root/tools/deps.sh" debhelper devscripts
# Whatever else debian/control names to build with (the setup has it all).
if ! (cd "$root" && dpkg-checkbuilddeps >/dev/null 2>&1); then
    DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq --no-install-recommends "$root"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 130' INT TERM

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
src=$tmp/zarvin-calculator-$version
mkdir "$src"
cd "$root"
git ls-files -z --cached --others --exclude-standard |
    tar -c --null --no-recursion -T - -f - | tar -x -C "$src"
# The package's files keep their times, clamped only where they are newer
# than SOURCE_DATE_EPOCH: a checkout older than its commit would give other
# bytes than a fresh clone. Every file takes that one time (the changelog's,
# where none is set, as dpkg-buildpackage would).
: "${SOURCE_DATE_EPOCH:=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)}"
export SOURCE_DATE_EPOCH
find "$src" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# -us -uc: nothing is signed here; a full build, so lintian sees the source
# package as well.
(cd "$src" && dpkg-buildpackage -us -uc >"$tmp/build.log" 2>&1) ||
    { tail -n 100 "$tmp/build.log"; echo "FAIL: dpkg-buildpackage (log above)" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
cp "$tmp"/zarvin-calculator_"$version".dsc "$tmp"/zarvin-calculator_"$version".tar.* \
    "$tmp"/zarvin-calculator_"$version"_*.deb "$tmp"/zarvin-calculator_"$version"_*.buildinfo "$out/"
ls -l "$out"
