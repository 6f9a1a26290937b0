#!/bin/sh
# Tries the Debian package as Debian tries one, in a minimal Debian 12 made
# with debootstrap: apt installs it and the program starts; apt installs a
# later version over it, which replaces it in place; purging it leaves no
# file of it behind.
#
# Usage: sh packaging/upgrade-test.sh [PACKAGE_DIR]     (as root)
#   PACKAGE_DIR holds this version's .deb, as sh packaging/deb.sh leaves it
#   (default dist/deb). The later version is built here from the same files
#   with one more changelog entry. ZARVIN_DEBIAN_MIRROR names the mirror
#   (default http://deb.debian.org/debian).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
packages=$(cd "${1:-$root/dist/deb}" && pwd)
mirror=${ZARVIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}
sh "$root/tools/deps.sh" debootstrap debhelper

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
old=$packages/zarvin-calculator_${version}_$arch.deb
[ -f "$old" ] || { echo "FAIL: no $old; run sh packaging/deb.sh" >&2; exit 1; }
next=$(echo "$version" | awk -F. '{ print $1 "." $2 "." $3 + 1 }')

tmp=$(mktemp -d)
chroot=$tmp/chroot
cleanup() {
    if mountpoint -q "$chroot/proc"; then umount "$chroot/proc"; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

failed=0
pass() { echo "PASS: $1"; }
fail() { echo "FAIL: $1"; failed=1; }
die() { echo "FAIL: $1"; exit 1; }

# The later version: the same files, with a changelog entry on top. Its tests
# already ran with this version's build.
src=$tmp/src
mkdir "$src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    tar -c --null --no-recursion -T - -f -) | tar -x -C "$src"
maintainer=$(sed -n 's/^Maintainer: //p' "$src/debian/control")
{
    printf 'zarvin-calculator (%s) unstable; urgency=medium\n\n' "$next"
    printf '  * A later version, to try the upgrade.\n\n'
    printf ' -- %s  %s\n\n' "$maintainer" "$(date -R)"
    cat "$root/debian/changelog"
} >"$src/debian/changelog"
(cd "$src" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -b -us -uc >"$tmp/next.log" 2>&1) ||
    { tail -n 60 "$tmp/next.log"; die "building version $next"; }
pass "built version $next"

debootstrap --variant=minbase bookworm "$chroot" "$mirror" >"$tmp/debootstrap.log" 2>&1 ||
    { tail -n 30 "$tmp/debootstrap.log"; die "debootstrap"; }
mount -t proc proc "$chroot/proc"
in_chroot() { DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 chroot "$chroot" "$@"; }
in_chroot apt-get update -qq >"$tmp/update.log" 2>&1 || { cat "$tmp/update.log"; die "apt-get update"; }
pass "minimal Debian 12 from $mirror"

# Every file of the system but those apt and dpkg keep for themselves.
files() {
    in_chroot find / -xdev \( -path /proc -o -path /tmp -o -path /var/lib/dpkg -o \
        -path /var/lib/apt -o -path /var/cache -o -path /var/log \) -prune -o -print |
        LC_ALL=C sort
}
cp "$old" "$chroot/tmp/old.deb"
cp "$tmp/zarvin-calculator_${next}_$arch.deb" "$chroot/tmp/next.deb"

# What the package needs comes first, so the system it is installed on is
# the one it must leave behind when purged.
needs="$(dpkg-deb --field "$old" Depends), $(dpkg-deb --field "$old" Recommends)"
in_chroot apt-get satisfy -y -q "$needs" >"$tmp/needs.log" 2>&1 ||
    { tail -n 30 "$tmp/needs.log"; die "apt-get satisfy $needs"; }
files >"$tmp/before"

# The one installed copy, as dpkg lists it: name, version, state.
installed() {
    # shellcheck disable=SC2016 # dpkg-query's fields, not the shell's
    in_chroot dpkg-query -W -f='${Package} ${Version} ${db:Status-Abbrev}\n' 'zarvin-calculator*' 2>/dev/null |
        sed 's/ *$//' || true
}

in_chroot apt-get install -y -q /tmp/old.deb >"$tmp/install.log" 2>&1 ||
    { tail -n 30 "$tmp/install.log"; die "apt-get install of $version"; }
if [ "$(installed)" = "zarvin-calculator $version ii" ]; then
    pass "apt-get install of $version"
else
    installed
    fail "apt-get install of $version"
fi

# Without a display the program runs on Qt's offscreen platform until the
# time limit ends it: status 124 means it started and kept running.
status=0
in_chroot env QT_QPA_PLATFORM=offscreen timeout 5 zarvin-calculator >"$tmp/run.log" 2>&1 || status=$?
if [ "$status" -eq 124 ]; then
    pass "the installed program starts"
else
    cat "$tmp/run.log"
    fail "the installed program starts (status $status)"
fi
in_chroot dpkg-query -L zarvin-calculator | LC_ALL=C sort >"$tmp/old.files"

in_chroot apt-get install -y -q /tmp/next.deb >"$tmp/upgrade.log" 2>&1 ||
    { tail -n 30 "$tmp/upgrade.log"; die "apt-get install of $next over $version"; }
in_chroot dpkg-query -L zarvin-calculator | LC_ALL=C sort >"$tmp/next.files"
changelog=$(in_chroot zcat /usr/share/doc/zarvin-calculator/changelog.gz | dpkg-parsechangelog -l - -S Version)
leftovers=$(in_chroot find / -xdev \( -name '*.dpkg-new' -o -name '*.dpkg-old' -o -name '*.dpkg-tmp' \) -print)
if [ "$(installed)" = "zarvin-calculator $next ii" ] && [ "$changelog" = "$next" ] &&
    grep -q "^Unpacking zarvin-calculator ($next) over ($version)" "$tmp/upgrade.log" &&
    [ -z "$leftovers" ]; then
    pass "apt-get install of $next upgrades $version in place"
else
    installed
    echo "changelog says $changelog; left over: $leftovers"
    fail "apt-get install of $next upgrades $version in place"
fi

rm "$chroot/tmp/old.deb" "$chroot/tmp/next.deb"
in_chroot apt-get purge -y -q zarvin-calculator >"$tmp/purge.log" 2>&1 ||
    { tail -n 30 "$tmp/purge.log"; die "apt-get purge"; }
files >"$tmp/after"
# Files of either version still there, and any other file the system gained.
kept=$(LC_ALL=C sort -u "$tmp/old.files" "$tmp/next.files" | while read -r f; do
    [ ! -e "$chroot$f" ] || [ -d "$chroot$f" ] || echo "$f"
done)
gained=$(LC_ALL=C comm -13 "$tmp/before" "$tmp/after")
if [ -z "$(installed)" ] && [ -z "$kept" ] && [ -z "$gained" ]; then
    pass "apt-get purge leaves no file behind"
else
    installed
    echo "left behind:"
    printf '%s\n' "$kept" "$gained" | sed '/^$/d; s/^/  /'
    fail "apt-get purge leaves no file behind"
fi

if [ "$failed" -eq 0 ]; then echo "PASS: install, upgrade, purge"; else echo "FAIL: install, upgrade, purge"; exit 1; fi
