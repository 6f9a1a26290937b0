#!/bin/sh
# Time to the first painted frame and resident memory at that moment, for the
# calculator, for a bare Qt window of the same size, for that window with one
# caption (the cost of the font system alone), and for a window with the
# calculator's 25 controls in stock Qt (Fusion, no skin), under a private Xvfb
# server; 10 runs each, medians and ratios. Then the instructions each of the
# four runs until its first frame, counted by Callgrind: a figure the
# machine's load does not sway, beside times that it does. Run from the
# repository root:
#
#   sh bench/startup.sh [RUNS]
set -eu
runs=${1:-10}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARVIN_BENCH=ON -DZARVIN_TESTS=OFF >/dev/null
cmake --build build-bench --target zarvin-calculator bare_window bare_window_label stock_window first_frame_probe
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
programs="build-bench/zarvin-calculator build-bench/bench/bare_window build-bench/bench/bare_window_label build-bench/bench/stock_window"
probe() {
    env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
        xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        build-bench/bench/first_frame_probe "$@"
}
# shellcheck disable=SC2086 # the programs are four words
probe "$runs" $programs

command -v valgrind >/dev/null || { echo "instructions: valgrind is not installed"; exit 0; }
# The probe stops each program at its first frame; Callgrind writes its count
# as the program ends.
for program in $programs; do
    out="$runtime/$(basename "$program").callgrind"
    probe --via valgrind --tool=callgrind --callgrind-out-file="$out" -- 1 "$program" \
        >/dev/null 2>&1
    printf '%-40s instructions to first frame %6.1f M\n' "$program" \
        "$(awk '/^(summary|totals):/ { print $2 / 1e6; exit }' "$out")"
done
