#!/usr/bin/env bash
# Runs the window's repaint test long: seeded random steps of editing, viewing and moving (view
# modes, zoom, page breaks, locked pages, revision mode, dual dialogue), the picture in the window
# compared after every step with a fresh drawing of the whole text. Each job stops at its first
# differing step and names the seed and the step.
# Usage: scripts/repaint-long-run.sh [seeds=1000 | first-last] [steps-per-seed=200]
#                                    [build-folder=build] [jobs=2]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-1000}"
steps="${2:-200}"
build="${3:-$root/build}"
jobs="${4:-2}"
if [[ "$seeds" == *-* ]]; then
  first="${seeds%-*}"
  last="${seeds#*-}"
else
  first=1
  last="$seeds"
fi
if ! [[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ && "$steps" =~ ^[0-9]+$ && "$jobs" =~ ^[0-9]+$ ]] ||
  ((first < 1 || last < first || jobs < 1)); then
  echo "usage: $0 [seeds | first-last] [steps-per-seed] [build-folder] [jobs]" >&2
  exit 2
fi
if [[ -f "$build/CMakeCache.txt" ]]; then
  cmake --build "$build" -j "${BUILD_JOBS:-4}" --target test_app
fi
binary="$build/tests/app/test_app"
if [[ ! -x "$binary" ]]; then
  echo "no test binary at $binary: build test_app first" >&2
  exit 2
fi
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

count=$((last - first + 1))
per=$(((count + jobs - 1) / jobs))
pids=()
status=0
for ((from = first; from <= last; from += per)); do
  to=$((from + per - 1))
  ((to > last)) && to=$last
  QT_QPA_PLATFORM=offscreen KORVEL_REPAINT_SEEDS="$from-$to" KORVEL_REPAINT_STEPS="$steps" "$binary" \
    --gtest_filter='KMFolioTextViewRepaintTest.EveryRandomEditLeavesTheScreenAsAFreshDrawing' \
    >"$logs/$from.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for log in "$logs"/*.log; do
  if ! grep -q '^\[       OK \]' "$log"; then
    echo "==== seeds from $(basename "$log" .log)"
    grep -v '^\[ \|^\[==\|^\[--\|^Note:\|^Running' "$log" || true
    status=1
  fi
done
if ((status == 0)); then
  echo "seeds $first-$last, $steps steps each: every picture equals a fresh drawing"
fi
exit "$status"
