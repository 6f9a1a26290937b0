#!/bin/sh
# Fails where a release file names another version than the top entry of
# debian/changelog, the one place the version is written: the .deb's control
# field and its AppStream release and manual page, the Windows program's
# version resource, the installer's name and version resource, the site's
# page and worker, the source archive's folder. Each FILE is recognised by its
# name. The installer's uninstall entry, written only as it runs, is checked
# under Wine by packaging/windows/installer-test.sh.
#
# Usage: sh packaging/versions.sh [FILE...]
set -eu

src=$(cd "$(dirname "$0")/.." && pwd)
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
failed=0
pass() { echo "PASS: $1"; }
fail() { echo "FAIL: $1"; failed=1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 130' INT TERM

# The value after NAME among a Windows version resource's UTF-16 strings.
exe_field() {
    strings -e l "$1" | awk -v name="$2" 'found { print; exit } $0 == name { found = 1 }'
}

for f in "$@"; do
    name=${f##*/}
    [ -f "$f" ] || { fail "$f: no such file"; continue; }
    case $name in
    *.deb)
        got=$(dpkg-deb --field "$f" Version)
        rm -rf "$tmp/deb" && dpkg-deb -x "$f" "$tmp/deb"
        release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' \
            "$tmp/deb/usr/share/metainfo/org.zarvin.Calculator.metainfo.xml")
        man=$(zcat "$tmp/deb/usr/share/man/man1/zarvin-calculator.1.gz" |
            sed -n 's/^\.TH .*"Zarvin Calculator \([^"]*\)".*/\1/p')
        changelog=$(zcat "$tmp/deb/usr/share/doc/zarvin-calculator/changelog.gz" |
            dpkg-parsechangelog -l - -S Version)
        if [ "$got $release $man $changelog" = "$version $version $version $version" ]; then
            pass "$name: package, AppStream release, manual page and changelog say $version"
        else
            fail "$name: package $got, AppStream release $release, manual page $man, changelog $changelog; want $version"
        fi ;;
    *-setup.exe)
        got=$(exe_field "$f" ProductVersion)
        if [ "$name" = "zarvin-calculator-$version-setup.exe" ] && [ "$got" = "$version" ]; then
            pass "$name: name and version resource say $version"
        else
            fail "$name: version resource $got; want $version in both"
        fi ;;
    *.exe)
        got="$(exe_field "$f" FileVersion) $(exe_field "$f" ProductVersion)"
        if [ "$got" = "$version $version" ]; then
            pass "$name: version resource says $version"
        else
            fail "$name: version resource says $got; want $version"
        fi ;;
    *-site.tar.gz)
        rm -rf "$tmp/site" && mkdir "$tmp/site" && tar -xzf "$f" -C "$tmp/site"
        page=$(find "$tmp/site" -path '*/web/index.html')
        meta=$(sed -n 's/.*<meta name="version" content="\([^"]*\)".*/\1/p' "$page")
        if [ "$meta" = "$version" ] && grep -qF "$version" "${page%index.html}sw.js"; then
            pass "$name: page and worker say $version"
        else
            fail "$name: page says $meta, or the worker's cache lacks $version; want $version"
        fi ;;
    zarvin-calculator-*.tar.gz)
        top=$(tar -tzf "$f" | head -n 1)
        if [ "$name" = "zarvin-calculator-$version.tar.gz" ] && [ "$top" = "zarvin-calculator-$version/" ]; then
            pass "$name: name and folder say $version"
        else
            fail "$name: folder $top; want zarvin-calculator-$version/"
        fi ;;
    SHA256SUMS) ;;
    *) fail "$name: not a release file" ;;
    esac
done

[ "$failed" -eq 0 ] || exit 1
