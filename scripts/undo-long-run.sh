#!/usr/bin/env bash
# Runs the undo differential test of the screenplay text long: seeded random edit sequences of
# the reference screenplay (typing, the Delete keys, Return, element changes, pastes in and out
# of a command, cuts, locking pages), after each of which undoing every step has to give back the
# state the history started from and redoing every step the state after the last edit. A failing
# seed prints its edits shrunk to the fewest that still fail; at the end the failing seeds are
# counted and their reports shown.
# Usage: scripts/undo-long-run.sh [seeds=100 | first-last] [edits-per-seed=200]
#                                 [build-folder=build] [jobs=2]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-100}"
edits="${2:-200}"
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
export QT_QPA_PLATFORM=offscreen KORVEL_UNDO_EDITS="$edits"

count=$((last - first + 1))
per=$(((count + jobs - 1) / jobs))
pids=()
for ((from = first; from <= last; from += per)); do
  to=$((from + per - 1))
  ((to > last)) && to=$last
  KORVEL_UNDO_SEEDS="$from-$to" "$build/tests/script/test_script" \
    --gtest_filter="*KVSPTextFreshLayoutTest.UndoingEveryEdit*/WholeSpeeches" >"$logs/$from.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

failed=$(cat "$logs"/*.log | grep -c '^seed [0-9]*, after edit' || true)
for log in "$logs"/*.log; do
  # A run whose every test failed still prints "[  PASSED  ] 0 tests.": look for failures.
  if grep -q '^\[  FAILED  \]' "$log" || ! grep -q '^\[  PASSED  \]' "$log"; then
    echo "==== seeds from $(basename "$log" .log)"
    grep -v '^\[ \|^\[==\|^\[--\|^Note:' "$log" || true
  fi
done
if ((status != 0 && failed == 0)); then
  echo "the runs failed before any seed could fail (see above)"
else
  echo "$((count - failed)) of $count seeds clean (seeds $first-$last, $edits edits each)"
fi
exit "$status"
