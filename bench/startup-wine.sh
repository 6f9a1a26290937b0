#!/bin/sh
# Time to the first painted frame and resident memory at that moment for the
# Windows program under Wine, against bare Qt windows of the same size built
# with the same static Qt (one of them with a caption in the calculator's
# face) and a window with its 25 controls in stock Qt, under a private Xvfb
# server; runs alternate, 10 each by default, and
# medians and ratios are printed. Run from the repository root:
#
#   sh bench/startup-wine.sh [RUNS]
#
# ZARVIN_QT names the static Qt for Windows; by default it is the newest one
# packaging/windows/qt.sh finished for the host's Qt version. WINEPREFIX names
# the Wine prefix (default $TMPDIR/zarvin-bench-wine, apart from the tests').
#
# The resident memory is that of the Wine process the program runs in: the
# program with its Qt, Wine's loader and Windows DLLs and the Linux libraries
# they load (X11, FreeType, fontconfig), shared pages counted in full; Wine's
# server and helper processes (explorer, services) are not in it.
set -eu

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# The second half runs inside the X server the first half starts.
if [ "${1:-}" = --inside-xvfb ]; then
    shift
    runs=$1 probe=$2 win=$3 log=$4
    # The same settings packaging/windows/wine-run.sh gives a program.
    WINEDEBUG=-all
    WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d'
    export WINEDEBUG WINEDLLOVERRIDES
    # A server that met another display keeps that desktop's size, and one
    # left behind would talk to an X server that is gone.
    "$wineserver" -k 2>/dev/null || :
    "$wineserver" -w 2>/dev/null || :
    trap '"$wineserver" -k 2>/dev/null || :' EXIT
    # Makes the prefix if need be and leaves Wine's server and helpers running.
    sh packaging/windows/wine-run.sh wineboot >>"$log" 2>&1 </dev/null
    # qt_standard_project_setup puts a Windows build's programs in its root;
    # from there they go by their own names.
    cd "$win"
    set -- zarvin-calculator.exe bare_window_label.exe bare_window.exe stock_window.exe
    # The first start of each program reads it and Wine's files from disk.
    "$probe" --via "$wine" -- 1 "$@" >/dev/null 2>>"$log" || { tail -n 20 "$log" >&2; exit 1; }
    # Wine's loader, not the wrapper, which would add its prefix check (a
    # wineboot, 0.1-0.5 s) to every program alike. The programs' output goes
    # to the log, as Wine's processes may outlive a pipe's reader.
    "$probe" --via "$wine" -- "$runs" "$@" 2>>"$log" || { tail -n 20 "$log" >&2; exit 1; }
    exit 0
fi

runs=${1:-10}
if [ -z "${ZARVIN_QT:-}" ]; then
    # qt.sh names its Qt after the host's Qt version (whose moc and rcc the
    # cross build uses) and marks a finished one with .complete.
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    cache=${ZARVIN_QT_CACHE:-/opt/zarvin-calculator}
    marker=$(ls -t "$cache/qt-${version%%+*}-mingw-static-"*/.complete 2>/dev/null | head -n 1)
    [ -n "$marker" ] || {
        echo "startup-wine.sh: no static Qt in $cache; run packaging/windows/qt.sh or set ZARVIN_QT" >&2
        exit 1
    }
    ZARVIN_QT=${marker%/.complete}
fi
echo "static Qt: $ZARVIN_QT"

# The probe runs on this machine: the Linux benchmark build has it.
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARVIN_BENCH=ON -DZARVIN_TESTS=OFF >/dev/null
cmake --build build-bench --target first_frame_probe
# One cross build per Qt: a build folder keeps the toolchain it began with.
win=build-bench-$(basename "$ZARVIN_QT")
cmake -S . -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ZARVIN_QT/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DZARVIN_BENCH=ON -DZARVIN_TESTS=OFF >/dev/null
cmake --build "$win" --target zarvin-calculator bare_window bare_window_label stock_window

WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/zarvin-bench-wine}
export WINEPREFIX
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# -a takes the first free display number; the screen is the smoke test's.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    sh "$0" --inside-xvfb "$runs" "$(pwd)/build-bench/bench/first_frame_probe" "$win" "$work/wine.log"
