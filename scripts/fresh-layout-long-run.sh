#!/usr/bin/env bash
# Runs the differential layout test of the screenplay text long: seeded random edit sequences of
# the reference screenplay, each edit checked against a fresh layout of a copy of the text, with
# sentence splitting both off and on. A failing seed prints its edits shrunk to the fewest that
# still fail; at the end the failing seeds are counted and their reports shown.
# Usage: scripts/fresh-layout-long-run.sh [seeds=100 | first-last] [edits-per-seed=50]
#                                         [build-folder=build] [jobs=2]
# The seeds are shared out over the jobs, half of them with each sentence setting.
set -euo pipefail

source "$(dirname "$0")/long-run-common.sh"
long_run_setup 50 "$@"
export QT_QPA_PLATFORM=offscreen KORVEL_FRESH_LAYOUT_EDITS="$edits"

long_run_both_settings KORVEL_FRESH_LAYOUT_SEEDS "*KVSPTextFreshLayoutTest.*"
