#!/usr/bin/env bash
# Runs the undo differential test of the screenplay text long: seeded random edit sequences of
# the reference screenplay (typing, the Delete keys, Return, element changes, pastes in and out
# of a command, cuts, locking pages), after each of which undoing every step has to give back the
# state the history started from and redoing every step the state after the last edit, with
# sentence splitting both off and on. A failing seed prints its edits shrunk to the fewest that
# still fail; at the end the failing seeds are counted and their reports shown.
# Usage: scripts/undo-long-run.sh [seeds=100 | first-last] [edits-per-seed=200]
#                                 [build-folder=build] [jobs=2]
# The seeds are shared out over the jobs, half of them with each sentence setting.
set -euo pipefail

source "$(dirname "$0")/long-run-common.sh"
long_run_setup 200 "$@"
export QT_QPA_PLATFORM=offscreen KORVEL_UNDO_EDITS="$edits"

long_run_both_settings KORVEL_UNDO_SEEDS "*KVSPTextFreshLayoutTest.UndoingEveryEdit*"
