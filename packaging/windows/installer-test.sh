#!/bin/sh
# Installs the Windows installer silently under Wine in a new prefix, checks
# the files, shortcut and "Apps & features" entry it makes, starts the
# installed program and closes it, then uninstalls silently and checks that
# all of it is gone but for a file of the user's in the program's folder.
# Usage: sh packaging/windows/installer-test.sh zarvin-calculator-VERSION-setup.exe
set -eu

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "usage: sh packaging/windows/installer-test.sh SETUP.exe" >&2
    exit 2
fi
for tool in xvfb-run xauth xdotool pgrep timeout; do
    command -v $tool >/dev/null || { echo "$tool is missing; apt-get install xvfb xauth xdotool procps" >&2; exit 2; }
done
here=$(cd "$(dirname "$0")" && pwd)
. "$here/skin.sh"
setup=$(cd "$(dirname "$1")" && pwd)/${1##*/}

# Its own X server, so that the program's window is the only one and the
# caller's display is left alone.
if [ -z "${INSTALLER_TEST_XVFB:-}" ]; then
    INSTALLER_TEST_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh "$0" "$setup"
fi

start=$(date +%s)
version=${setup##*/zarvin-calculator-}
version=${version%-setup.exe}
src=$(cd "$here/../.." && pwd)
failed=0
pass() { echo "PASS: $1"; }
fail() { echo "FAIL: $1"; failed=1; }
# For a step the remaining checks cannot do without.
die() { echo "FAIL: $1"; exit 1; }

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

wine "$setup" /S >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; die "silent install"; }
pass "silent install"

# A new prefix has two profiles, Public and the user's.
for d in "$WINEPREFIX"/drive_c/users/*; do [ "${d##*/}" = Public ] || user=${d##*/}; done
profile=$WINEPREFIX/drive_c/users/$user
dir=$profile/AppData/Local/Programs/Zarvin\ Calculator
windir="C:\\users\\$user\\AppData\\Local\\Programs\\Zarvin Calculator"
menu=$profile/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Zarvin\ Calculator.lnk
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvin Calculator'
files="zarvin-calculator.exe uninstall.exe LICENSE.txt THIRD-PARTY-NOTICES.txt"

absent=""
for f in $files; do [ -f "$dir/$f" ] || absent="$absent $f"; done
if [ -z "$absent" ]; then pass "installed files"; else fail "installed files missing:$absent"; fi

sh "$src/packaging/licences/combine.sh" "$tmp/notices.txt"
if cmp -s "$dir/LICENSE.txt" "$src/LICENSE" && cmp -s "$dir/THIRD-PARTY-NOTICES.txt" "$tmp/notices.txt"; then
    pass "licence texts are LICENSE and the combined notices"
else
    fail "licence texts are LICENSE and the combined notices"
fi

# Wine writes the target into the link as text; the desktop link is opt-in.
if grep -q zarvin-calculator.exe "$menu" 2>/dev/null && [ ! -e "$profile/Desktop/Zarvin Calculator.lnk" ]; then
    pass "Start-menu shortcut, no desktop shortcut"
else
    fail "Start-menu shortcut, no desktop shortcut"
fi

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

# Installing again over the installation only replaces its files.
echo "my notes" >"$dir/notes.txt"
rc=0
wine "$setup" /S >"$tmp/again.log" 2>&1 || rc=$?
if [ "$rc" -eq 0 ] && [ -f "$dir/zarvin-calculator.exe" ] && [ -f "$dir/notes.txt" ]; then
    pass "installing again over the installation"
else
    cat "$tmp/again.log"
    fail "installing again over the installation (exit code $rc)"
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
uninstaller=$(value QuietUninstallString | sed -n 's/^"\(.*\)" \/S$/\1/p')
wine "$uninstaller" /S >"$tmp/uninstall.log" 2>&1 ||
    { cat "$tmp/uninstall.log"; die "silent uninstall: $uninstaller /S"; }
# The copy's command line names its ~nsuN.tmp folder; the environment tells
# this prefix's copy from another test's.
uninstalling() {
    for pid in $(pgrep -f '~nsu'); do
        grep -qzx "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null && return 0
    done
    return 1
}
n=0
while uninstalling; do
    n=$((n + 1))
    [ "$n" -le 60 ] || die "silent uninstall still runs after 30 s"
    sleep 0.5
done
pass "silent uninstall"

left=""
for f in $files; do [ ! -e "$dir/$f" ] || left="$left $f"; done
[ ! -e "$menu" ] || left="$left Start-menu-shortcut"
# The Uninstall key stays, as other programs have entries there too.
wine reg query "${key%\\*}" >"$tmp/reg" 2>&1 || { cat "$tmp/reg"; die "reg query ${key%\\*}"; }
! tr -d '\r' <"$tmp/reg" | grep -q '\\Uninstall\\Zarvin Calculator$' || left="$left registry-key"
if [ -z "$left" ]; then pass "uninstall removes what was installed"; else fail "uninstall left:$left"; fi

if [ "$(ls -A "$dir" 2>/dev/null)" = notes.txt ]; then
    pass "uninstall keeps the user's file in the program's folder"
else
    ls -A "$dir" || :
    fail "uninstall keeps the user's file in the program's folder"
fi

echo "took $(($(date +%s) - start)) s"
if [ "$failed" -eq 0 ]; then echo "PASS: Windows installer"; else echo "FAIL: Windows installer"; exit 1; fi
