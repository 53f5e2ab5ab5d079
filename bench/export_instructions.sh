#!/usr/bin/env bash
# Instructions of one export of the reference screenplay, exactly, under callgrind: runs the benchmark
# with only its timed export collected and divides the instructions collected by the exports it
# measured. By default the whole export (ExportReference* in bench/InterchangeBench.cpp and
# bench/InterchangeOldFormatsBench.cpp: the exporter made, run and deleted, the dual dialogues laid
# flat and put back); with "run" as the third argument, the exporter's run alone (ExportToBuffer).
# Usage: bench/export_instructions.sh [benchmark=BM_ExportFormat/1240/1] [build-folder=build] [whole|run] [keep-profile-as]
#   BM_ExportFormat/N/F (F: 0 plain, 1 layout, 2 script-based, 3 HTML, 4 converter, 5 tab-delimited,
#   6 scheduling), BM_RTFExport/N; N is 124 or 1240.
set -euo pipefail
filter=${1:-BM_ExportFormat/1240/1}
build=${2:-build}
part=${3:-whole}
keep=${4:-}
case "$part" in
  whole) collect='*ExportReference*' ;;
  run) collect='KVExportObject::ExportToBuffer*' ;;
  *) echo "the part is whole or run" >&2; exit 2 ;;
esac
once='KVExportObject::Export('
out=$(mktemp --suffix=.cg)
log=$(mktemp --suffix=.log)
trap 'rm -f "$out" "$log"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --toggle-collect="$collect" \
  --callgrind-out-file="$out" "$build/bench/korvel_bench" --benchmark_filter="^$filter(/|\$)" \
  --benchmark_min_time=0.01 --benchmark_repetitions=1 >"$log" 2>&1 || true
# The calls of the once-a-run function, summed over the places that call it.
runs=$(awk -v once="$once" '
  /^c?fn=\([0-9]+\)/ { match($0, /\([0-9]+\)/); id = substr($0, RSTART, RLENGTH)
                        if (index($0, once)) want[id] = 1
                        callee = ($0 ~ /^cfn=/) ? id : "" }
  /^calls=/ { if (callee != "" && (callee in want)) { split($0, f, /[= ]/); n += f[2] } }
  END { print n + 0 }' "$out" 2>/dev/null || true)
total=$(grep '^totals:' "$out" 2>/dev/null | awk '{print $2}' || true)
if [[ -z "$runs" || "$runs" == 0 || -z "$total" ]]; then
  cat "$log"
  echo "no export was measured" >&2
  exit 1
fi
[[ -n "$keep" ]] && cp "$out" "$keep"
awk -v total="$total" -v runs="$runs" -v filter="$filter" -v part="$part" \
  'BEGIN { printf "%s (%s): %d runs, %.1f M instructions a run\n", filter, part, runs, total / runs / 1e6 }'
