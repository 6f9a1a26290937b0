#!/bin/sh
# Uploads a build of the site into the folder a host serves, in the order
# that keeps every visit whole: first the files with a hash in their name
# (new names, which nothing of the old build asks for), then the files that
# name them (the manifest, the 404 page, the page), the worker last, since it
# stores the page and everything it names. Each file goes in whole, under a
# hidden name that is then renamed over the old one. The build before keeps
# its files for one more upload, for pages that are open on it; the one
# before that loses those nothing newer has.
#
# Usage: sh web/deploy.sh [SITE] DEST     (SITE: dist/web by default)
set -eu

case $# in
1) site=$(cd "$(dirname "$0")/.." && pwd)/dist/web; dest=$1 ;;
2) site=$1; dest=$2 ;;
*) echo "usage: sh web/deploy.sh [SITE] DEST" >&2; exit 2 ;;
esac
[ -f "$site/index.html" ] && [ -f "$site/sw.js" ] || { echo "deploy: no built site in $site" >&2; exit 1; }
mkdir -p "$dest"
# Readable by the host's own user, whoever uploads.
umask 022

# The lists of what each build put there, this one's and the one before's.
current=$dest/.zarvin-files
previous=$dest/.zarvin-files.previous
files=$(mktemp)
trap 'rm -f "$files" "$files.keep"' EXIT
(cd "$site" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) > "$files"

put() {
    mkdir -p "$dest/$(dirname "$1")"
    part=$dest/$(dirname "$1")/.part-$$
    cp "$site/$1" "$part"
    mv -f "$part" "$dest/$1"
}

# Which names carry a hash the site's worker says: publish writes it the
# pattern as a regular expression, the same in grep -E. A name's compressed
# copies count as it.
pattern=$(sed -n 's|^const HASHED = /\(.*\)\$/;$|\1|p' "$site/sw.js")
[ -n "$pattern" ] || { echo "deploy: $site/sw.js tells no hashed names" >&2; exit 1; }
hashed="$pattern(\.gz|\.br)?\$"

# A file's compressed copies go in before it, so a host never sends a copy
# older than its file. Hashed names that are there already hold these bytes.
grep -E "$hashed" "$files" | while read -r name; do
    [ -f "$dest/$name" ] || put "$name"
done
# Then the files that name them, the page last of these, then the worker;
# sorted backwards, each file's .gz and .br come before it.
named=$(grep -Ev "$hashed" "$files" | LC_ALL=C sort -r)
pick() { printf '%s\n' "$named" | grep "$@" || true; }
{
    pick -v '^\(index\.html\|sw\.js\)\(\.gz\|\.br\)\{0,1\}$'
    pick '^index\.html\(\.gz\|\.br\)\{0,1\}$'
    pick '^sw\.js\(\.gz\|\.br\)\{0,1\}$'
} | while read -r name; do put "$name"; done

# The build two uploads back: what neither of the two since has goes.
if [ -f "$previous" ]; then
    cat "$files" > "$files.keep"
    [ -f "$current" ] && cat "$current" >> "$files.keep"
    LC_ALL=C sort -u -o "$files.keep" "$files.keep"
    LC_ALL=C sort -u "$previous" | LC_ALL=C comm -23 - "$files.keep" | while read -r name; do
        rm -f "$dest/$name"
    done
fi
[ -f "$current" ] && mv -f "$current" "$previous"
cp "$files" "$current"
echo "deploy: $(wc -l < "$files") files of $site in $dest"
