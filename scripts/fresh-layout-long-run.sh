#!/usr/bin/env bash
# Runs the differential layout test of the screenplay text long: seeded random edit sequences of
# the reference screenplay, each edit checked against a fresh layout of a copy of the text, with
# sentence splitting both off and on. A failing seed prints its edits shrunk to the fewest that
# still fail; at the end the failing seeds are counted and their reports shown.
# Usage: scripts/fresh-layout-long-run.sh [seeds=100 | first-last] [edits-per-seed=50]
#                                         [build-folder=build] [jobs=2]
# The seeds are shared out over the jobs, half of them with each sentence setting.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-100}"
edits="${2:-50}"
build="${3:-$root/build}"
jobs="${4:-2}"

if [[ "$seeds" == *-* ]]; then
  first="${seeds%-*}"
  last="${seeds#*-}"
else
  first=1
  last="$seeds"
fi
if ((last < first || jobs < 1)); then
  echo "usage: $0 [seeds | first-last] [edits-per-seed] [build-folder] [jobs]" >&2
  exit 2
fi

# A build folder is brought up to date first; any other folder holds a test_script built before.
if [[ -f "$build/CMakeCache.txt" ]]; then
  cmake --build "$build" -j "${BUILD_JOBS:-4}" --target test_script
fi
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
export QT_QPA_PLATFORM=offscreen KORVEL_FRESH_LAYOUT_EDITS="$edits"

# Each sentence setting gets half the jobs (at least one), each job a stretch of the seeds.
chunks=$(((jobs + 1) / 2))
count=$((last - first + 1))
per=$(((count + chunks - 1) / chunks))
pids=()
for mode in WholeSpeeches SplitAtSentences; do
  for ((from = first; from <= last; from += per)); do
    to=$((from + per - 1))
    ((to > last)) && to=$last
    KORVEL_FRESH_LAYOUT_SEEDS="$from-$to" "$build/tests/script/test_script" \
      --gtest_filter="*KVSPTextFreshLayoutTest.*/$mode" >"$logs/$mode-$from.log" 2>&1 &
    pids+=($!)
  done
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

failed=$(cat "$logs"/*.log | grep -c '^seed [0-9]*, after edit' || true)
for log in "$logs"/*.log; do
  # A run whose every test failed still prints "[  PASSED  ] 0 tests.": look for failures.
  if grep -q '^\[  FAILED  \]' "$log" || ! grep -q '^\[  PASSED  \]' "$log"; then
    echo "==== $(basename "$log" .log)"
    grep -v '^\[ \|^\[==\|^\[--\|^Note:' "$log" || true
  fi
done
echo "$((2 * count - failed)) of $((2 * count)) seed runs clean (seeds $first-$last, $edits edits each, both sentence settings)"
exit "$status"
