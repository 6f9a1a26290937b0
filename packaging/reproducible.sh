#!/bin/sh
# Makes the release of the checked-out commit twice, from two clones, and
# shows with diffoscope every file that differs. The second build differs
# from the first wherever two builders' machines may: the clone's folder and
# its depth, the time, the files' times, the time zone, the locale and the
# umask.
#
# Usage: sh packaging/reproducible.sh     (as root, on Debian 12)
#   ZARVIN_RELEASE_WINDOWS=0 and ZARVIN_RELEASE_SITE=0 as for release.sh.
#   ZARVIN_REPRODUCIBLE_DIR keeps the two clones there (default: a temporary
#   folder, removed at the end).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/tools/deps.sh" diffoscope-minimal locales

# The second build runs in Russian, the program's own language.
if ! locale -a | grep -qx 'ru_RU\.utf8'; then
    localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi

if [ -n "${ZARVIN_REPRODUCIBLE_DIR:-}" ]; then
    work=$ZARVIN_REPRODUCIBLE_DIR
    rm -rf "$work"
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
trap 'exit 130' INT TERM

# Clones the commit checked out here into $1 and makes its release there, with
# umask $2, time zone $3 and locale $4; the clone too is made with that umask.
# With $5, every file of the clone dates from then, as in a checkout older
# than its commit.
build() {
    start=$(date +%s)
    mkdir -p "$1"
    if ! (umask "$2" && git init -q "$1" && cd "$1" &&
        git fetch -q "$root" HEAD && git checkout -q --detach FETCH_HEAD &&
        if [ -n "${5:-}" ]; then find . -path ./.git -prune -o -exec touch -h -d "$5" {} +; fi &&
        TZ=$3 LC_ALL=$4 LANG=$4 sh packaging/release.sh) >"$1.log" 2>&1; then
        tail -n 60 "$1.log"
        echo "FAIL: the build in $1 (log above: $1.log)" >&2
        exit 1
    fi
    echo "built in $1: $(($(date +%s) - start)) s"
}

first=$work/first/zarvin-calculator
second=$work/second/build/other-name
build "$first" 022 UTC C.UTF-8
# UTC+14, the time zone furthest from the first; files a year old.
build "$second" 002 Pacific/Kiritimati ru_RU.UTF-8 "@$(($(git -C "$root" log -1 --format=%ct) - 31536000))"

a=$first/dist/release
b=$second/dist/release
differ=0
(cd "$a" && ls) >"$work/first.files"
(cd "$b" && ls) >"$work/second.files"
if ! diff -u "$work/first.files" "$work/second.files"; then
    differ=1
fi
for f in "$a"/*; do
    name=${f##*/}
    [ -f "$b/$name" ] || continue
    if cmp -s "$f" "$b/$name"; then
        echo "SAME: $name $(sha256sum <"$f" | cut -c1-64)"
    else
        echo "DIFFERS: $name"
        diffoscope --text - "$f" "$b/$name" || true
        differ=1
    fi
done

if [ "$differ" -eq 0 ]; then echo "PASS: the two builds are the same"; else echo "FAIL: the two builds differ"; exit 1; fi
