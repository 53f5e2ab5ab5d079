#!/usr/bin/env bash
# Runs the undo differential test of revision mode long: seeded random edits of a screenplay with
# revision mode on (typing, the Delete keys over a caret and over a selection, pastes, undo and
# redo), after each sequence of which undoing every step has to give back the native file byte
# for byte as it was before the first edit and redoing every step the file after the last. A
# failing seed prints its edits shrunk to the fewest that still fail; at the end the failing
# seeds are counted and their reports shown.
# Usage: scripts/revision-undo-long-run.sh [seeds=100 | first-last] [edits-per-seed=200]
#                                          [build-folder=build] [jobs=2]
set -euo pipefail

export LONG_RUN_TARGET=test_xml
source "$(dirname "$0")/long-run-common.sh"
long_run_setup 200 "$@"
export QT_QPA_PLATFORM=offscreen KORVEL_REVISION_UNDO_EDITS="$edits"

pids=()
long_run_stretches KORVEL_REVISION_UNDO_SEEDS "KVRevisionModeUndoTest.UndoingEveryEdit*" "$jobs" revisions
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
long_run_report "$status" "$count" "seeds $first-$last, $edits edits each, revision mode"
