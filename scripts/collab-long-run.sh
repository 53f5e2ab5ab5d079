#!/usr/bin/env bash
# Runs the collaboration fault tests long. First the shared-editing fault runs over `rounds` seeds
# (a host and two guests typing while a guest or the host is killed, the relay restarts, a hostile
# participant forges packets, the links or one guest's link are slowed), each seed's figures
# printed. Then `rounds` rounds of the process tests (a host and guests as processes through the
# test relay: a guest killed while waiting and once admitted, the relay restarted on its port, a
# slow link) with the in-process admission and sender-check tests, in shuffled order, each round
# with a seed of its own and a relay of its own on ports of its own, `jobs` rounds side by side;
# and once at the program's own periods. Prints the figures of every round, their medians and
# extremes, the packets delivered, dropped and taken twice, the failed reconnections, and the
# failed rounds with their seeds and logs.
# Usage: scripts/collab-long-run.sh [rounds=200] [build-folder=build] [jobs=1]
# With KORVEL_COLLAB_LONG_RUN_ROUNDS_ONLY=1 the shared-editing fault runs are left out.
set -uo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-200}
build=${2:-build}
jobs=${3:-1}
binary="$build/tests/collab/test_collab"
[ -x "$binary" ] || { echo "no $binary: build the test_collab target first" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
# Every log of this run in a folder of its own: runs side by side do not write over each other.
logs="$(mktemp -d /tmp/collab-long-run.XXXXXX)"
echo "logs: $logs"
failed=()
fault_runs=skipped
if [ "${KORVEL_COLLAB_LONG_RUN_ROUNDS_ONLY:-0}" != 1 ]; then
    if KORVEL_COLLAB_NET_SEEDS="$rounds" "$binary" --gtest_filter='Seeds/KVSPTextCollabFaultTest.*' \
        >"$logs/faults.log" 2>&1; then
        fault_runs=passed
    else
        fault_runs=failed
        grep -E 'Failure|FAILED' "$logs/faults.log" | head -40
    fi
    grep -h '^figures' "$logs/faults.log"
    grep -h '^figures' "$logs/faults.log" | awk '
        { for (i = 1; i <= NF; ++i) {
              if ($i == "lost") lost += $(i + 1); if ($i == "twice") twice += $(i + 1);
              if ($i == "differing") differing += $(i + 1); if ($i == "typed") typed += $(i + 1) } ; ++seeds }
        END { printf "fault runs: %d seeds, %d words typed, characters lost %d, applied twice %d, copies differing %d\n",
                     seeds, typed, lost, twice, differing }'
fi
echo "fault runs: $fault_runs"

run_round() {
    local round="$1"
    if "$binary" --gtest_filter='KVCollabPeerProcessTest.*:Periods/KVCollabPeerFaultTest.*:KVCollabAdmissionTest.*:KVCollabStatusTest.*' \
        --gtest_shuffle --gtest_random_seed="$round" >"$logs/round-$round.log" 2>&1; then
        echo "passed $round"
    else
        echo "failed $round"
    fi
}
export -f run_round
export binary logs
seq 1 "$rounds" | xargs -P "$jobs" -I{} bash -c 'run_round {}' >"$logs/rounds.txt"
for ((round = 1; round <= rounds; ++round)); do
    grep -h 'figures' "$logs/round-$round.log" | sed "s/^/round $round: /"
done >"$logs/figures.txt"
cat "$logs/figures.txt"
while read -r outcome round; do
    [ "$outcome" = failed ] || continue
    failed+=("$round")
    echo "round $round failed:"
    grep -E 'Failure|FAILED|Segmentation|Sanitizer' -A3 "$logs/round-$round.log" | head -20
done < <(sort -k2 -n "$logs/rounds.txt")
# The program's own periods (a loss is noticed after three liveness checks 10 s apart): once.
if KORVEL_COLLAB_PARTS_PERIODS=1 "$binary" --gtest_filter='Periods/KVCollabPeerFaultTest.*/Program' \
    >"$logs/program.log" 2>&1; then
    grep -h 'figures' "$logs/program.log" | sed "s/^/program periods: /" | tee -a "$logs/figures.txt"
else
    failed+=("program-periods")
    grep -E 'Failure|FAILED' -A3 "$logs/program.log" | head -20
fi
# The figures over the rounds: each time's median and extremes, the sums of the counts.
python3 - "$logs/figures.txt" <<'EOF'
import re
import statistics
import sys

times = {}
counts = {}


def add(name, value):
    times.setdefault(name, []).append(float(value))


for line in open(sys.argv[1], encoding="utf-8"):
    periods = "program" if line.startswith("program periods") else "scaled"
    text = line.split("[ figures ]", 1)[-1]
    match = re.search(r"guests killed: host ready ([\d.]+) s, waiting guest ready ([\d.]+) s, a guest let in "
                      r"([\d.]+) s after it started, the next after the kills ([\d.]+) s", text)
    if match:
        for name, value in zip(("host ready", "waiting guest ready", "a guest let in",
                                "the next guest let in after the kills"), match.groups()):
            add(f"{periods}, guests killed: {name}", value)
    match = re.search(r"relay restarted: host ready ([\d.]+) s; loss noticed after ([\d.]+) s \(host\), "
                      r"([\d.]+) s, ([\d.]+) s \(guests\); host hosting again after ([\d.]+) s; guests admitted "
                      r"again after ([\d.]+) s, ([\d.]+) s; failed reconnections (\d+), (\d+), (\d+)", text)
    if match:
        values = match.groups()
        add(f"{periods}, relay restarted: host ready", values[0])
        add(f"{periods}, relay restarted: loss noticed (host)", values[1])
        for value in values[2:4]:
            add(f"{periods}, relay restarted: loss noticed (guests)", value)
        add(f"{periods}, relay restarted: host hosting again", values[4])
        for value in values[5:7]:
            add(f"{periods}, relay restarted: guests admitted again", value)
        counts["failed reconnections"] = counts.get("failed reconnections", 0) + sum(map(int, values[7:]))
    match = re.search(r"admitted guest killed: loss noticed after ([\d.]+) s \(host\), ([\d.]+) s \(guest\)", text)
    if match:
        add(f"{periods}, admitted guest killed: loss noticed (host)", match.group(1))
        add(f"{periods}, admitted guest killed: loss noticed (other guest)", match.group(2))
    match = re.search(r"slow link: host ready ([\d.]+) s, guest ready ([\d.]+) s, script received ([\d.]+) s, "
                      r"admitted ([\d.]+) s", text)
    if match:
        for name, value in zip(("host ready", "guest ready", "script received", "admitted"), match.groups()):
            add(f"{periods}, slow link: {name}", value)
    match = re.search(r": (\d+) packets delivered, (\d+) dropped, (\d+) taken twice", text)
    if match:
        for name, value in zip(("packets delivered", "packets dropped", "packets taken twice"), match.groups()):
            counts[name] = counts.get(name, 0) + int(value)

for name, values in times.items():
    print(f"{name}: median {statistics.median(values):.2f} s, min {min(values):.2f} s, "
          f"max {max(values):.2f} s ({len(values)} values)")
for name, value in counts.items():
    print(f"{name}: {value}")
EOF
echo "rounds: $rounds, $jobs side by side, failed: ${#failed[@]} ${failed[*]:-}"
for round in "${failed[@]:-}"; do [ -n "$round" ] && echo "kept: $logs/round-$round.log"; done
[ ${#failed[@]} -eq 0 ] && [ "$fault_runs" != failed ]
