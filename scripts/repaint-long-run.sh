#!/usr/bin/env bash
# Runs the window's repaint test long: seeded random steps of editing, viewing and moving (view
# modes, zoom, page breaks, locked pages, revision mode, dual dialogue) and of SmartType's keys, the
# picture in the window compared after every step with a fresh drawing of the whole text; the seed
# also decides how many of the idle layout's slices run around each step's paint, so every failure
# replays from its seed.
# Each run of a stretch of seeds stops at its first differing step and names the seed and the step.
# With KORVEL_REPAINT_DUMP naming a folder, a failing seed leaves there its two pictures and its
# steps (seed-N-steps.txt), which scripts/repaint-shrink.py shrinks for the test's table; a failing
# SmartType seed leaves the text it started from and its keys (smarttype-seed-N-run.txt), which
# KORVEL_SMARTTYPE_REPLAY replays.
# Usage: scripts/repaint-long-run.sh [seeds=100 | first-last] [steps-per-seed=200]
#                                    [build-folder=build] [jobs=2]
set -euo pipefail

source "$(dirname "$0")/long-run-common.sh"
LONG_RUN_TARGET=test_app long_run_setup 200 "$@"
export QT_QPA_PLATFORM=offscreen KORVEL_REPAINT_STEPS="$edits"

pids=()
status=0
long_run_stretches KORVEL_REPAINT_SEEDS \
  'KMFolioTextViewRepaintTest.EveryRandomEditLeavesTheScreenAsAFreshDrawing:KMFolioTextViewRepaintTest.EverySmartTypeKeyLeavesTheScreenAsAFreshDrawing' \
  "$jobs" seeds
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for log in "$logs"/*.log; do
  if grep -q '^\[  FAILED  \]' "$log" || ! grep -q '^\[  PASSED  \]' "$log"; then
    echo "==== $(basename "$log" .log)"
    grep -v '^\[ \|^\[==\|^\[--\|^Note:\|^Running' "$log" || true
    status=1
  fi
done
if ((status == 0)); then
  echo "seeds $first-$last, $edits steps each: every picture equals a fresh drawing"
fi
exit "$status"
