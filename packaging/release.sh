#!/bin/sh
# Makes the release of the checked-out commit in dist/release/: the source
# archive, the Debian package, the Windows program and its installer, the site
# with its nginx configuration and its upload command as one archive, and
# SHA256SUMS naming exactly those files. Every file is the same, byte for
# byte, whoever builds the commit, where and when: each time stamp is the
# commit's time.
#
# Usage: sh packaging/release.sh     (as root, on Debian 12)
#   ZARVIN_RELEASE_WINDOWS=0  leaves out the Windows files (for a trial run)
#   ZARVIN_RELEASE_SITE=0     leaves out the site
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=$root/dist/release

# Files not committed would be in no source archive, and make another release.
if [ -n "$(git status --porcelain)" ]; then
    git status --short >&2
    echo "release.sh: commit or remove the changes above first" >&2
    exit 1
fi

version=$(dpkg-parsechangelog -S Version)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
name=zarvin-calculator-$version

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 130' INT TERM

rm -rf "$out"
mkdir -p "$out"

# git archive gives each file the commit's time, its mode from the commit and
# root as owner; -n keeps the name and time out of the gzip header.
git archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$out/$name.tar.gz"

sh packaging/deb.sh "$tmp/deb"
cp "$tmp"/deb/zarvin-calculator_"$version"_*.deb "$out/"

if [ "${ZARVIN_RELEASE_WINDOWS:-1}" != 0 ]; then
    sh packaging/windows/build.sh
    cp dist/zarvin-calculator.exe "dist/$name-setup.exe" "$out/"
fi

if [ "${ZARVIN_RELEASE_SITE:-1}" != 0 ]; then
    # The commit was tested before its release; this only makes the site.
    ZARVIN_WEB_TESTS=0 sh web/build.sh
    mkdir "$tmp/$name-site"
    # With the command that uploads it: sh deploy.sh web DEST.
    cp -R dist/web dist/nginx web/deploy.sh "$tmp/$name-site/"
    # A fixed order, owner, mode and time for every member, and extended
    # headers named without tar's process id and holding no atime or ctime,
    # so the builder's clock, umask and process leave no trace.
    tar -c -C "$tmp" --sort=name --format=posix \
        --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime \
        --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
        --mode=u=rwX,go=rX "$name-site" | gzip -9n >"$out/$name-site.tar.gz"
fi

cd "$out"
# Every file but SHA256SUMS itself, in the C locale's order.
find . -maxdepth 1 -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort >"$tmp/files"
# shellcheck disable=SC2046 # names without spaces, one a line
sha256sum -- $(cat "$tmp/files") >SHA256SUMS
# shellcheck disable=SC2046
sh "$root/packaging/versions.sh" $(cat "$tmp/files")
cat SHA256SUMS
