#!/usr/bin/env bash
# Runs the differential layout test of the screenplay text long: seeded random edit sequences of
# the reference screenplay, each edit checked against a fresh layout of a copy of the text, with
# sentence splitting both off and on (the two run side by side). A failing seed prints its edits
# shrunk to the fewest that still fail.
# Usage: scripts/fresh-layout-long-run.sh [seeds=100 | first-last] [edits-per-seed=50] [build-folder=build]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-100}"
edits="${2:-50}"
build="${3:-$root/build}"

cmake --build "$build" -j "${BUILD_JOBS:-6}" --target test_script
export QT_QPA_PLATFORM=offscreen KORVEL_FRESH_LAYOUT_SEEDS="$seeds" KORVEL_FRESH_LAYOUT_EDITS="$edits"
status=0
pids=()
for mode in WholeSpeeches SplitAtSentences; do
  "$build/tests/script/test_script" --gtest_filter="*KVSPTextFreshLayoutTest.*/$mode" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit "$status"
