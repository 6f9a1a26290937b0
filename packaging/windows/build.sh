#!/bin/sh
# Builds the Windows program and its installer on Debian 12, and tests both
# under Wine. Installs what is missing (MinGW-w64, Wine, NSIS and the tools the
# tests drive the program with), builds the static Qt or reuses the cached
# one, cross-builds the program and its test suites, runs every test (the
# suites under Wine on Qt's offscreen platform; the .exe's checks, the smoke
# test of the real program and the installer's test under Wine with an X
# server), and leaves the .exe and the installer in dist/.
#
# Usage: sh packaging/windows/build.sh     (as root)
# ZARVIN_WINDOWS_BUILD overrides the build folder (default build-windows/);
# ZARVIN_WINDOWS_TESTS=0 builds only the .exe and the installer, untested.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${ZARVIN_WINDOWS_BUILD:-$root/build-windows}

# The cross toolchain, Wine, NSIS and what the tests drive the program with;
# the host's Qt tools, CMake and Ninja come with the Linux build's setup.
sh "$root/tools/deps.sh" \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    mingw-w64-x86-64-dev googletest \
    wine64 fonts-wine nsis icoutils fonts-dejavu-extra \
    xvfb xauth xdotool xclip x11-utils imagemagick

qt=$(sh "$here/qt.sh")
tests=${ZARVIN_WINDOWS_TESTS:-1}

# Every time the build writes (rcc's file times, for one) is the last
# commit's, so that one commit gives the same bytes whenever it is built.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct) ||
        { echo "build.sh: not a git checkout; set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH

# The tests' Wine prefix lives with the build, apart from the user's own.
WINEPREFIX=$build/wine
export WINEPREFIX
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh" \
    -DZARVIN_TESTS="$([ "$tests" = 0 ] && echo OFF || echo ON)"
# rcc writes the time only when it runs: after a commit, its outputs made
# with the last commit's time are made again.
if [ "$(cat "$build/source-date-epoch" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
    find "$build" -name 'qrc_*.cpp' -path '*/.rcc/*' -delete
    echo "$SOURCE_DATE_EPOCH" >"$build/source-date-epoch"
fi
cmake --build "$build"
[ "$tests" = 0 ] || ctest --test-dir "$build" --output-on-failure

# This version's installer only: the build folder can hold an earlier one's.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
mkdir -p "$root/dist"
rm -f "$root/dist"/zarvin-calculator-*-setup.exe
cp "$build/zarvin-calculator.exe" "$build/packaging/windows/zarvin-calculator-$version-setup.exe" "$root/dist/"
ls -l "$root/dist"
