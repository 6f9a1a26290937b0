#!/bin/sh
# Runs a cross-built Windows program under Wine, as the tests' emulator.
#
# The prefix is made on first use, with Wine's own fonts where Wine looks for
# them. Wine hands Windows programs no QT_* variable unless it is spelt
# WINEQT_*, so those the caller set are passed on that way. Wine's server and
# its helper processes outlive the program: they start here with their output
# in a log, so that they never hold a caller's pipe open.
#
# Usage: wine-run.sh PROGRAM.exe [ARGUMENTS...]
# WINEPREFIX overrides the prefix (default: $TMPDIR/zarvin-wine).
set -eu

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
[ -x "$wine" ] || { echo "wine-run.sh: $wine is missing; apt-get install wine64" >&2; exit 2; }

WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/zarvin-wine}
WINEDEBUG=${WINEDEBUG:--all}
# No menu entries in the home folder, and no offer to fetch Mono or Gecko.
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

log=$WINEPREFIX.log
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot -i >>"$log" 2>&1 </dev/null
    "$wineserver" -w
    # Debian's fonts-wine installs where a prefix does not look.
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
fi
# A server that stays a while between programs, started away from our output
# (it fails, harmlessly, when one runs already).
"$wineserver" -p30 >>"$log" 2>&1 </dev/null || :
"$wine" wineboot >>"$log" 2>&1 </dev/null

for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$name=\"\$$name\""
done
exec "$wine" "$@"
