#!/usr/bin/env bash
# Instructions per key of the program's window, exactly, under callgrind: runs the benchmark
# BM_WindowKeyWithDeferredWork (bench/WindowTypingBench.cpp) with only its keys collected (each key
# with everything the program does for it until the next key: its events and paints, the idle
# passes, the spelling pass, the navigator's and the story map's ticks) and divides the
# instructions collected by the keys it measured.
# Usage: bench/key_instructions.sh [benchmark=BM_WindowKeyWithDeferredWork/1240/1] [build-folder=build]
#   .../124/0 and .../1240/0: keys at ten a second; .../124/1 and .../1240/1: each after a pause.
set -euo pipefail
filter=${1:-BM_WindowKeyWithDeferredWork/1240/1}
build=${2:-build}
out=$(mktemp --suffix=.cg)
log=$(mktemp --suffix=.log)
trap 'rm -f "$out" "$log"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --toggle-collect='*KeyAndWhatFollows*' \
  --callgrind-out-file="$out" "$build/bench/korvel_bench" --benchmark_filter="^$filter/" >"$log" 2>&1 || true
keys=$(grep -o 'keys=[0-9.]*' "$log" | head -1 | cut -d= -f2 || true)
total=$(grep '^totals:' "$out" 2>/dev/null | awk '{print $2}' || true)
if [[ -z "$keys" || -z "$total" ]]; then
  cat "$log"
  echo "no key was measured" >&2
  exit 1
fi
awk -v total="$total" -v keys="$keys" -v filter="$filter" \
  'BEGIN { printf "%s: %d keys, %.2f M instructions a key\n", filter, keys, total / keys / 1e6 }'
