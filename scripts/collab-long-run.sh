#!/usr/bin/env bash
# Runs the collaboration fault tests long: a host and guests as processes through the test relay,
# a guest killed while waiting and once admitted, the relay restarted on its port, a slow link,
# and the in-process admission and sender-check tests, in shuffled order, each round with a seed
# of its own. Prints the figures of every round (times to notice a loss and to be admitted again)
# and, at the end, the failed rounds with their seeds.
# Usage: scripts/collab-long-run.sh [rounds=200] [build-folder=build]
set -uo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-200}
build=${2:-build}
binary="$build/tests/collab/test_collab"
[ -x "$binary" ] || { echo "no $binary: build the test_collab target first" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
failed=()
for ((round = 1; round <= rounds; ++round)); do
    if ! "$binary" --gtest_filter='KVCollabPeerProcessTest.*:KVCollabAdmissionTest.*:KVCollabStatusTest.*' \
        --gtest_shuffle --gtest_random_seed="$round" >"/tmp/collab-long-run-$round.log" 2>&1; then
        failed+=("$round")
        grep -E 'Failure|FAILED' "/tmp/collab-long-run-$round.log" | head -20
    else
        grep -h 'figures' "/tmp/collab-long-run-$round.log" | sed "s/^/round $round: /"
        rm -f "/tmp/collab-long-run-$round.log"
    fi
done
echo "rounds: $rounds, failed: ${#failed[@]} ${failed[*]:-}"
for round in "${failed[@]:-}"; do [ -n "$round" ] && echo "kept: /tmp/collab-long-run-$round.log"; done
[ ${#failed[@]} -eq 0 ]
