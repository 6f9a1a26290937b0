#!/bin/sh
# Runs a build's tests again and again beside busy loops, to find the tests
# that pass only on a quiet machine. Prints, for each test, how many of the
# runs it passed.
#
# Usage: sh tools/loaded-runs.sh BUILD [RUNS [REGEX]]
# BUSY sets the number of busy loops (3). Every test of the build unless
# REGEX picks some (ctest -R).
set -eu
build=$1
runs=${2:-10}
regex=${3:-.}
busy=${BUSY:-3}

pids=""
trap 'kill $pids 2>/dev/null || true' EXIT INT TERM
i=0
while [ "$i" -lt "$busy" ]; do
    sh -c 'while :; do :; done' &
    pids="$pids $!"
    i=$((i + 1))
done

log=$(mktemp -d)
run=1
while [ "$run" -le "$runs" ]; do
    started=$(date +%s)
    ctest --test-dir "$build" -R "$regex" --output-on-failure >"$log/run-$run.txt" 2>&1 || true
    echo "run $run: $(grep -E 'tests passed' "$log/run-$run.txt" || echo 'no summary') ($(($(date +%s) - started)) s)"
    run=$((run + 1))
done

echo "passes of $runs runs, beside $busy busy loops:"
cat "$log"/run-*.txt | sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .*\(Passed\|Failed\|Timeout\|Exception\).*/\1 \2/p' |
    awk '{ total[$1]++; if ($2 == "Passed") passed[$1]++ }
         END { for (t in total) printf "%-40s %d/%d\n", t, passed[t], total[t] }' | sort
echo "logs: $log"
