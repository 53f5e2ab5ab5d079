#!/usr/bin/env bash
# Runs the shared-editing convergence net: a host and two guests in one process, joined through
# the test relay, type seeded streams of every kind of edit at once, then go quiet; every copy's
# native file must equal the host's. With "faults" it runs the seeded fault runs instead (a guest
# or the host gone mid-edit, a hostile participant, slow links or one slowed guest, the relay
# restarted), printing each seed's figures.
# Usage: scripts/collab-net.sh [build folder] [operations per seed=300] [seeds=1000] [net|faults]
#   KORVEL_COLLAB_NET_KINDS=<digits> narrows the edits drawn (see the test's EditStream).
#   KORVEL_COLLAB_NET_STEPWISE=1 lets the copies settle after every edit.
#   KORVEL_COLLAB_NET_SLOW_MS=<ms> waits up to that long after each edit, as a slow machine does.
set -euo pipefail
build="${1:-build}"
operations="${2:-300}"
seeds="${3:-1000}"
suite="${4:-net}"
export KORVEL_COLLAB_NET_OPERATIONS="$operations" KORVEL_COLLAB_NET_SEEDS="$seeds"
export QT_QPA_PLATFORM=offscreen
case "$suite" in
    net) filter='Seeds/KVSPTextCollabNetTest.*' ;;
    faults) filter='Seeds/KVSPTextCollabFaultTest.*' ;;
    *) echo "unknown suite: $suite (net or faults)" >&2; exit 2 ;;
esac
exec "$build/tests/collab/test_collab" --gtest_filter="$filter"
