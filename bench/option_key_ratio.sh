#!/usr/bin/env bash
# A key's time with an option on against off, as the mean over many processes: a benchmark whose
# second argument turns the option on (BM_ViewSmartTypeKeyInCue's "smarttype", the macro typing's
# "macros") is run once per sample in a process of its own, off and on in turn, and the medians and
# 99th percentiles it reports (key_p50_us, key_p99_us) are averaged. Each process places its code
# and memory anew, which moves a key's time by more than a small option costs; one process's figure
# says little, the mean over many says how far apart the two are (the standard error is given).
# Usage: bench/option_key_ratio.sh [benchmark=BM_ViewSmartTypeKeyInCue] [scenes=124] [option=smarttype]
#        [samples=10] [build-folder=build]
set -euo pipefail
benchmark=${1:-BM_ViewSmartTypeKeyInCue}
scenes=${2:-124}
option=${3:-smarttype}
samples=${4:-10}
build=${5:-build}
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((sample = 0; sample < samples; ++sample)); do
  for on in 0 1; do
    QT_QPA_PLATFORM=offscreen "$build/bench/korvel_bench" \
      --benchmark_filter="^$benchmark/scenes:$scenes/$option:$on/" 2>/dev/null |
      sed -nE "s|.*key_p50_us=([0-9.]+) key_p99_us=([0-9.]+).*|$on \1 \2|p" >>"$results"
  done
done
python3 - "$results" "$benchmark/scenes:$scenes" "$option" <<'EOF'
import statistics
import sys

rows = [line.split() for line in open(sys.argv[1]) if line.strip()]


def error(values):
    return statistics.stdev(values) / len(values) ** 0.5 if len(values) > 1 else 0.0


for column, name in ((1, "p50"), (2, "p99")):
    off = [float(row[column]) for row in rows if row[0] == "0"]
    on = [float(row[column]) for row in rows if row[0] == "1"]
    if not off or not on:
        sys.exit("nothing was measured with the option " + ("off" if not off else "on"))
    if column == 1:
        print(f"{sys.argv[2]}, {sys.argv[3]} off in {len(off)} processes, on in {len(on)}")
    print(f"  {name}: off {statistics.mean(off):.2f} us (se {error(off):.2f}), "
          f"on {statistics.mean(on):.2f} us (se {error(on):.2f}), on/off {statistics.mean(on) / statistics.mean(off):.3f}")
EOF
