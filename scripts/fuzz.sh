#!/usr/bin/env bash
# Runs each fuzz target for FUZZ_SECONDS from its seed corpus (fuzz/corpus/NAME) plus what
# earlier runs found (BUILD/corpus/NAME), and prints the runs each one made. Stops at the first
# target that finds a fault; its input is kept in BUILD/ as crash-*, leak-* or timeout-*.
# Usage: FUZZ_SECONDS=N scripts/fuzz.sh BUILD NAME...
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
shift
seconds=${FUZZ_SECONDS:-600}
for name in "$@"; do
  found="$build/corpus/$name"
  mkdir -p "$found"
  log="$build/fuzz-$name.log"
  echo "fuzz-$name: ${seconds} s"
  if ! (cd "$build" && "./fuzz/fuzz-$name" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        "corpus/$name" "$OLDPWD/fuzz/corpus/$name") >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz-$name: FAILED (log: $log)"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz-$name: ${runs} runs, no fault"
done
