#!/bin/sh
# Prints the version resource of a Windows program or installer as four
# lines: the file and product versions of its fixed part (four numbers each,
# as Explorer's Details tab reads them), then its FileVersion and
# ProductVersion texts.
# Usage: sh packaging/windows/pe-version.sh FILE.exe
set -eu

[ $# -eq 1 ] || { echo "usage: sh pe-version.sh FILE.exe" >&2; exit 2; }
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
wrestool -x --raw -t16 "$1" >"$tmp"
[ -s "$tmp" ] || { echo "pe-version.sh: $1 has no version resource" >&2; exit 1; }

# The fixed part starts with the signature FEEF04BD; after it come the
# struct's own version and then the file and product versions, each as two
# little-endian DWORDs (major<<16|minor, patch<<16|build).
hex=$(od -An -v -tx1 "$tmp" | tr -d ' \n')
case $hex in *bd04effe*) ;; *) echo "pe-version.sh: no fixed version part in $1" >&2; exit 1 ;; esac
fixed=${hex#*bd04effe}
# The 16-bit little-endian number at byte N of the fixed part.
word() { printf '%d' "0x$(echo "$fixed" | cut -c$((2 * $1 + 3))-$((2 * $1 + 4)))$(echo "$fixed" | cut -c$((2 * $1 + 1))-$((2 * $1 + 2)))"; }
echo "$(word 6).$(word 4).$(word 10).$(word 8)"
echo "$(word 14).$(word 12).$(word 18).$(word 16)"

# The texts are UTF-16 strings, each key followed by its value.
x86_64-w64-mingw32-strings -el -n 3 "$tmp" >"$tmp.strings"
for key in FileVersion ProductVersion; do
    sed -n "/^$key\$/{n;p;q}" "$tmp.strings"
done
rm -f "$tmp.strings"
