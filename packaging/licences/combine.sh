#!/bin/sh
# Writes the README of this folder and then every licence text in it into one
# file, for an installer that shows a single text.
# Usage: sh packaging/licences/combine.sh OUTPUT
set -eu

[ $# -eq 1 ] || { echo "usage: sh packaging/licences/combine.sh OUTPUT" >&2; exit 2; }
dir=$(dirname "$0")
# The same order on every machine, so the same folder gives the same file.
LC_ALL=C
export LC_ALL

rule="========================================================================"
{
    cat "$dir/README"
    for f in "$dir"/*.txt; do
        printf '\n\n%s\n%s\n%s\n\n' "$rule" "${f##*/}" "$rule"
        cat "$f"
    done
} >"$1"
