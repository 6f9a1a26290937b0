#!/bin/sh
# Builds the Windows program and its installer twice, from two clones of one
# commit in folders of other names, one after the other, under other time
# zones, locales and umasks, and checks that both builds give the same bytes.
# Where they differ, diffoscope shows how: for the installers, also between
# the files 7-Zip unpacks from them and the file times they store. Its
# reports go to dist/repro/, their first lines to the output.
#
# Usage: sh packaging/windows/repro.sh [COMMIT]    (as root; default HEAD)
# Builds what is committed, not the working tree; takes two builds' time
# without their tests (the static Qt is reused).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
commit=$(git -C "$root" rev-parse --verify "${1:-HEAD}^{commit}")
sh "$root/tools/deps.sh" diffoscope-minimal p7zip-full

work=$(mktemp -d "${TMPDIR:-/tmp}/zarvin-repro.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# FOLDER TZ LOCALE UMASK: a clone of the commit in FOLDER, built there.
build() {
    echo "repro.sh: building $commit in $1 (TZ=$2 LC_ALL=$3 umask $4)"
    mkdir -p "${1%/*}"
    (umask "$4" &&
        git clone -q --no-checkout "$root" "$1" &&
        git -C "$1" fetch -q "$root" "$commit" &&
        git -C "$1" checkout -q --detach "$commit" &&
        cd "$1" && TZ=$2 LC_ALL=$3 ZARVIN_WINDOWS_TESTS=0 sh packaging/windows/build.sh) >"$1.log" 2>&1 ||
        { tail -n 40 "$1.log"; echo "repro.sh: the build in $1 failed" >&2; exit 1; }
}
# POSIX time zones need no tzdata: 14 hours ahead of UTC, 11 behind.
build "$work/a/zarvin-calculator" "UTC-14" C.UTF-8 022
build "$work/other/place-with-a-longer-name/src" "XYZ+11" C 077

a=$work/a/zarvin-calculator/dist
b=$work/other/place-with-a-longer-name/src/dist
reports=$root/dist/repro
rm -rf "$reports"
mkdir -p "$reports"
same=1
for f in $(cd "$a" && ls); do
    for side in "$a" "$b"; do
        echo "$(sha256sum <"$side/$f" | cut -c1-64)  $(wc -c <"$side/$f") bytes  $side/$f"
    done
    cmp -s "$a/$f" "$b/$f" && continue
    same=0
    case $f in
    *-setup.exe)
        # The installer's files are compressed as one block, which diffoscope
        # can only show as bytes: unpacked, they show which of them differs,
        # and 7-Zip's list the file times the installer stores.
        for side in a b; do
            eval "setup=\$$side/\$f"
            7z x -bd -o"$work/$f.$side" "$setup" >/dev/null
            TZ=UTC 7z l "$setup" | sed -n '/^---/,$p' >"$work/$f.$side/stored-files.txt"
        done
        diffoscope --text "$reports/$f.txt" --exclude-directory-metadata=yes "$work/$f.a" "$work/$f.b" || : ;;
    *) diffoscope --text "$reports/$f.txt" "$a/$f" "$b/$f" || : ;;
    esac
    echo "repro.sh: $f differs; the start of $reports/$f.txt:"
    head -n 60 "$reports/$f.txt"
done
if [ "$same" -eq 1 ]; then
    echo "repro.sh: PASS: both builds gave the same bytes"
else
    echo "repro.sh: FAIL: the builds differ; see $reports/" >&2
    exit 1
fi
