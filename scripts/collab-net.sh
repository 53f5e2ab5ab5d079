#!/usr/bin/env bash
# Runs the shared-editing convergence net: a host and two guests in one process, joined through
# the test relay, type seeded streams of edits at once, then go quiet; every copy's native file
# must equal the host's. Usage: scripts/collab-net.sh [build folder] [operations per seed] [seeds]
#   KORVEL_COLLAB_NET_KINDS=<digits> narrows the edits drawn (see the test's EditStream).
#   KORVEL_COLLAB_NET_STEPWISE=1 lets the copies settle after every edit.
set -euo pipefail
build="${1:-build}"
operations="${2:-1000}"
seeds="${3:-20}"
export KORVEL_COLLAB_NET=1 KORVEL_COLLAB_NET_OPERATIONS="$operations" KORVEL_COLLAB_NET_SEEDS="$seeds"
export QT_QPA_PLATFORM=offscreen
exec "$build/tests/collab/test_collab" --gtest_filter='Seeds/KVSPTextCollabNetTest.*'
