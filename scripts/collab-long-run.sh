#!/usr/bin/env bash
# Runs the collaboration fault tests long. First the shared-editing fault runs over `rounds` seeds
# (a host and two guests typing while a guest or the host is killed, the relay restarts, a hostile
# participant forges packets, the links or one guest's link are slowed), each seed's figures
# printed. Then `rounds` rounds of the process tests (a host and guests as processes through the
# test relay: a guest killed while waiting and once admitted, the relay restarted on its port, a
# slow link) with the in-process admission and sender-check tests, in shuffled order, each round
# with a seed of its own, and once at the program's own periods. Prints the figures of every
# round and, at the end, the totals and the failed rounds with their seeds.
# Usage: scripts/collab-long-run.sh [rounds=200] [build-folder=build]
set -uo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-200}
build=${2:-build}
binary="$build/tests/collab/test_collab"
[ -x "$binary" ] || { echo "no $binary: build the test_collab target first" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
failed=()
log=/tmp/collab-long-run-faults.log
if KORVEL_COLLAB_NET_SEEDS="$rounds" "$binary" --gtest_filter='Seeds/KVSPTextCollabFaultTest.*' >"$log" 2>&1; then
    fault_runs=passed
else
    fault_runs=failed
    grep -E 'Failure|FAILED' "$log" | head -40
fi
grep -h '^figures' "$log"
grep -h '^figures' "$log" | awk '
    { for (i = 1; i <= NF; ++i) {
          if ($i == "lost") lost += $(i + 1); if ($i == "twice") twice += $(i + 1);
          if ($i == "differing") differing += $(i + 1); if ($i == "typed") typed += $(i + 1) } ; ++seeds }
    END { printf "fault runs: %d seeds, %d words typed, characters lost %d, applied twice %d, copies differing %d\n",
                 seeds, typed, lost, twice, differing }'
echo "fault runs: $fault_runs (log $log)"
for ((round = 1; round <= rounds; ++round)); do
    if ! "$binary" --gtest_filter='KVCollabPeerProcessTest.*:Periods/KVCollabPeerFaultTest.*:KVCollabAdmissionTest.*:KVCollabStatusTest.*' \
        --gtest_shuffle --gtest_random_seed="$round" >"/tmp/collab-long-run-$round.log" 2>&1; then
        failed+=("$round")
        grep -E 'Failure|FAILED' "/tmp/collab-long-run-$round.log" | head -20
    else
        grep -h 'figures' "/tmp/collab-long-run-$round.log" | sed "s/^/round $round: /"
        rm -f "/tmp/collab-long-run-$round.log"
    fi
done
# The program's own periods (a loss is noticed after three liveness checks 10 s apart): once.
if KORVEL_COLLAB_PARTS_PERIODS=1 "$binary" --gtest_filter='Periods/KVCollabPeerFaultTest.*/Program' \
    >/tmp/collab-long-run-program.log 2>&1; then
    grep -h 'figures' /tmp/collab-long-run-program.log | sed "s/^/program periods: /"
else
    failed+=("program-periods")
    grep -E 'Failure|FAILED' /tmp/collab-long-run-program.log | head -20
fi
echo "rounds: $rounds, failed: ${#failed[@]} ${failed[*]:-}"
for round in "${failed[@]:-}"; do [ -n "$round" ] && echo "kept: /tmp/collab-long-run-$round.log"; done
[ ${#failed[@]} -eq 0 ] && [ "$fault_runs" = passed ]
