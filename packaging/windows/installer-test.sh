#!/bin/sh
# Tries the Windows installer silently under Wine in a new prefix, as a user
# upgrading does: installs an earlier version, installs this one over it and
# checks that one installation of this version is left (its files, program,
# Start-menu shortcut and one "Apps & features" entry), installs this one
# again and checks that nothing changed, starts the installed program and
# closes it, then uninstalls silently and checks that all of it is gone but
# for a file of the user's in the program's folder. Last, installs and
# uninstalls once more and checks that the profile is as it was before.
#
# Usage: sh packaging/windows/installer-test.sh SETUP.exe VERSION PROGRAM.exe EARLIER-SETUP.exe
#   SETUP.exe          zarvin-calculator-VERSION-setup.exe, the one tested
#   VERSION            the project's version, which the installer's name, its
#                      own version resource and its entry must all carry
#   PROGRAM.exe        the program SETUP.exe must have installed
#   EARLIER-SETUP.exe  an installer of an earlier version
set -eu

if [ $# -ne 4 ] || [ ! -f "$1" ] || [ ! -f "$3" ] || [ ! -f "$4" ]; then
    echo "usage: sh packaging/windows/installer-test.sh SETUP.exe VERSION PROGRAM.exe EARLIER-SETUP.exe" >&2
    exit 2
fi
for tool in xvfb-run xauth xdotool pgrep timeout wrestool; do
    command -v $tool >/dev/null || { echo "$tool is missing; apt-get install xvfb xauth xdotool procps icoutils" >&2; exit 2; }
done
here=$(cd "$(dirname "$0")" && pwd)
. "$here/skin.sh"
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/${1##*/}"; }
setup=$(absolute "$1")
version=$2
program=$(absolute "$3")
earlier_setup=$(absolute "$4")

# Its own X server, so that the program's window is the only one and the
# caller's display is left alone.
if [ -z "${INSTALLER_TEST_XVFB:-}" ]; then
    INSTALLER_TEST_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        sh "$0" "$setup" "$version" "$program" "$earlier_setup"
fi

start=$(date +%s)
earlier=${earlier_setup##*/zarvin-calculator-}
earlier=${earlier%-setup.exe}
src=$(cd "$here/../.." && pwd)
failed=0
pass() { echo "PASS: $1"; }
fail() { echo "FAIL: $1"; failed=1; }
# For a step the remaining checks cannot do without.
die() { echo "FAIL: $1"; exit 1; }

# The version is written once; the installer's name and its own version
# resource take it from there, as its entry in the registry must.
if [ "${setup##*/}" = "zarvin-calculator-$version-setup.exe" ]; then
    pass "installer's name carries $version"
else
    fail "installer's name ${setup##*/} does not carry $version"
fi
found=$(sh "$here/pe-version.sh" "$setup" | tr '\n' ' ')
if [ "$found" = "$version.0 $version.0 $version $version " ]; then
    pass "installer's version resource says $version"
else
    fail "installer's version resource says $found, not $version"
fi

tmp=$(mktemp -d)
WINEPREFIX=$tmp/prefix
# Wine's server outlives its programs; it must go before its prefix does.
trap '/usr/lib/wine/wineserver -k 2>/dev/null || :; rm -rf "$tmp"' EXIT
trap 'exit 130' INT TERM
# Wine links the profile's Desktop to $HOME: a scratch one keeps the real
# desktop out of reach and lets the test look at what lands there.
HOME=$tmp/home
export WINEPREFIX HOME
mkdir "$HOME"
wine() { sh "$here/wine-run.sh" "$@"; }

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvin Calculator'
uninstall_key=${key%\\*}
# Makes the prefix, and lists what is in the profile before any installing.
wine reg query 'HKCU\Software' >"$tmp/reg" 2>&1 || { cat "$tmp/reg"; die "reg query HKCU\Software"; }
# A new prefix has two profiles, Public and the user's.
for d in "$WINEPREFIX"/drive_c/users/*; do [ "${d##*/}" = Public ] || user=${d##*/}; done
profile=$WINEPREFIX/drive_c/users/$user
dir=$profile/AppData/Local/Programs/Zarvin\ Calculator
windir="C:\\users\\$user\\AppData\\Local\\Programs\\Zarvin Calculator"
menu=$profile/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
files="zarvin-calculator.exe uninstall.exe LICENSE.txt THIRD-PARTY-NOTICES.txt"
# Everything in the profile but the temporary files, and every registry key
# of the user's that names the program. The uninstaller's copy of itself
# stays in Temp: NSIS leaves it there for Windows to remove.
leftovers() {
    (cd "$profile" && find . -path ./Temp -prune -o -path ./AppData/Local/Temp -prune -o -print | LC_ALL=C sort)
    wine reg query 'HKCU\Software' /s 2>&1 | tr -d '\r' | grep -i zarvin || :
}
# Windows has the folder for the user's programs before any goes there, and
# it stays when the last goes; Wine makes it only when asked for it.
mkdir -p "$profile/AppData/Local/Programs"
leftovers >"$tmp/before"

wine "$earlier_setup" /S >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; die "silent install of $earlier"; }
# Else the upgrade below would be a first installation.
[ "$(sh "$here/pe-version.sh" "$dir/zarvin-calculator.exe" | tail -n 1)" = "$earlier" ] &&
    wine reg query "$uninstall_key" /s 2>&1 | tr -d '\r' | grep -q "DisplayVersion    REG_SZ    $earlier\$" ||
    die "the installer of $earlier did not install $earlier"
wine "$setup" /S >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; die "silent install of $version over $earlier"; }
pass "silent install of $version over $earlier"

absent=""
for f in $files; do [ -f "$dir/$f" ] || absent="$absent $f"; done
if [ -z "$absent" ]; then pass "installed files"; else fail "installed files missing:$absent"; fi
if cmp -s "$dir/zarvin-calculator.exe" "$program"; then
    pass "the installed program is this version's"
else
    fail "the installed program is not this version's: $(sh "$here/pe-version.sh" "$dir/zarvin-calculator.exe" | tail -n 1)"
fi

sh "$src/packaging/licences/combine.sh" "$tmp/notices.txt"
if cmp -s "$dir/LICENSE.txt" "$src/LICENSE" && cmp -s "$dir/THIRD-PARTY-NOTICES.txt" "$tmp/notices.txt"; then
    pass "licence texts are LICENSE and the combined notices"
else
    fail "licence texts are LICENSE and the combined notices"
fi

# Wine writes the target into the link as text; the desktop link is opt-in.
links=$(cd "$menu" 2>/dev/null && find . -iname '*zarvin*' || :)
if [ "$links" = "./Zarvin Calculator.lnk" ] && grep -q zarvin-calculator.exe "$menu/Zarvin Calculator.lnk" &&
    [ ! -e "$profile/Desktop/Zarvin Calculator.lnk" ]; then
    pass "one Start-menu shortcut, no desktop shortcut"
else
    fail "one Start-menu shortcut, no desktop shortcut; Start menu has: $(echo $links)"
fi

wine reg query "$uninstall_key" >"$tmp/reg" 2>&1 || { cat "$tmp/reg"; die "reg query $uninstall_key"; }
entries=$(tr -d '\r' <"$tmp/reg" | grep -ci 'zarvin' || :)
if [ "$entries" -eq 1 ]; then pass "one uninstall entry"; else cat "$tmp/reg"; fail "$entries uninstall entries"; fi

# reg writes CRLF lines: "    NAME    REG_TYPE    VALUE".
wine reg query "$key" >"$tmp/reg" 2>&1 || { cat "$tmp/reg"; die "reg query $key"; }
value() { tr -d '\r' <"$tmp/reg" | sed -n "s/^    $1    REG_[A-Z_]*    //p"; }
wrong=""
while IFS='|' read -r name want; do
    [ "$(value "$name")" = "$want" ] || wrong="$wrong $name"
done <<EOF
DisplayName|Zarvin Calculator
DisplayVersion|$version
Publisher|The Zarvin Calculator developers
InstallLocation|$windir
DisplayIcon|$windir\\zarvin-calculator.exe,0
UninstallString|"$windir\\uninstall.exe"
QuietUninstallString|"$windir\\uninstall.exe" /S
NoModify|0x1
NoRepair|0x1
EOF
# In KB: a size in bytes or in MB would be off by far more than a tenth.
kb=$(value EstimatedSize)
kb=$((${kb:-0}))
actual=$(($(cat "$dir"/*.exe "$dir"/*.txt | wc -c) / 1024))
[ $((kb * 10)) -ge $((actual * 9)) ] && [ $((kb * 10)) -le $((actual * 11)) ] ||
    wrong="$wrong EstimatedSize($kb,files:$actual)"
if [ -z "$wrong" ]; then pass "uninstall entry in the registry"; else cat "$tmp/reg"; fail "uninstall entry wrong:$wrong"; fi

# What an installation is: the files it put down, its shortcuts (by where
# they lead: a link also records the times of the folders on the way) and
# its registry entry.
state() {
    (cd "$profile" && find AppData/Local/Programs -type f -exec sha256sum {} + | LC_ALL=C sort -k 2)
    (cd "$profile" && find "AppData/Roaming/Microsoft/Windows/Start Menu" Desktop -type f | LC_ALL=C sort) |
        while read -r link; do
            echo "$link: $(strings -a "$profile/$link" | grep -i '\.exe' | LC_ALL=C sort -u | tr '\n' ' ')"
        done
    wine reg query "$uninstall_key" /s 2>&1 | tr -d '\r'
}
echo "my notes" >"$dir/notes.txt"
state >"$tmp/state1"
rc=0
wine "$setup" /S >"$tmp/again.log" 2>&1 || rc=$?
state >"$tmp/state2"
if [ "$rc" -eq 0 ] && cmp -s "$tmp/state1" "$tmp/state2"; then
    pass "installing again changes nothing"
else
    cat "$tmp/again.log"
    diff "$tmp/state1" "$tmp/state2" || :
    fail "installing again changes nothing (exit code $rc)"
fi

# The program draws its own title bar, with its close button at the right end.
timeout 60 sh "$here/wine-run.sh" "$dir/zarvin-calculator.exe" >"$tmp/app.log" 2>&1 &
app=$!
if id=$(timeout 40 xdotool search --sync --onlyvisible --name '^Zarvin Calculator$' | head -n 1) && [ -n "$id" ]; then
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove --sync $((X + $(skin_close_x "$WIDTH"))) $((Y + $(skin_close_y))) click 1
fi
rc=0
wait "$app" || rc=$?
if [ -n "${id:-}" ] && [ "$rc" -eq 0 ]; then
    pass "installed program opens its window and closes with exit code 0"
else
    cat "$tmp/app.log"
    fail "installed program opens its window (id ${id:-none}) and closes with exit code 0 (got $rc)"
fi

# Uninstalls as "Apps & features" would, with the command in the entry. The
# uninstaller copies itself to %TEMP%\~nsuN.tmp, starts the copy and returns
# at once; the copy does the removal, so the test waits for it to end. With
# _?= the uninstaller would run in place and be waited for, but it could not
# remove itself, and that would go untested.
# The copy's command line names its ~nsuN.tmp folder; the environment tells
# this prefix's copy from another test's.
uninstalling() {
    for pid in $(pgrep -f '~nsu'); do
        grep -qzx "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null && return 0
    done
    return 1
}
uninstall() {
    wine reg query "$key" >"$tmp/reg" 2>&1 || { cat "$tmp/reg"; die "reg query $key"; }
    uninstaller=$(value QuietUninstallString | sed -n 's/^"\(.*\)" \/S$/\1/p')
    wine "$uninstaller" /S >"$tmp/uninstall.log" 2>&1 ||
        { cat "$tmp/uninstall.log"; die "silent uninstall: $uninstaller /S"; }
    n=0
    while uninstalling; do
        n=$((n + 1))
        [ "$n" -le 60 ] || die "silent uninstall still runs after 30 s"
        sleep 0.5
    done
}
uninstall
pass "silent uninstall"

# All that is left of the installation is the user's file, in its folder.
leftovers >"$tmp/after"
{ cat "$tmp/before"; echo "./AppData/Local/Programs/Zarvin Calculator"; echo "./AppData/Local/Programs/Zarvin Calculator/notes.txt"; } |
    LC_ALL=C sort >"$tmp/expected"
if diff "$tmp/expected" "$tmp/after" >"$tmp/diff"; then
    pass "uninstall removes what was installed and keeps the user's file"
else
    cat "$tmp/diff"
    fail "uninstall removes what was installed and keeps the user's file"
fi

# Without a file of the user's, the folder goes too.
rm -r "$dir"
wine "$setup" /S >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; die "silent install after uninstalling"; }
uninstall
leftovers >"$tmp/after"
if diff "$tmp/before" "$tmp/after" >"$tmp/diff"; then
    pass "install and uninstall leave the profile and registry as they were"
else
    cat "$tmp/diff"
    fail "install and uninstall leave the profile and registry as they were"
fi

echo "took $(($(date +%s) - start)) s"
if [ "$failed" -eq 0 ]; then echo "PASS: Windows installer"; else echo "FAIL: Windows installer"; exit 1; fi
