#!/usr/bin/env bash
# Instructions of one import of the reference screenplay, exactly, under callgrind, beside one native
# open of the same script: runs the benchmark with only its timed import collected (ImportReference*
# in bench/InterchangeBench.cpp and bench/InterchangeOldFormatsBench.cpp, OpenDocument in
# bench/NativeFileBench.cpp) and divides the instructions collected by the imports it measured.
# Usage: bench/import_instructions.sh [benchmark=BM_TextImportAsScript/1240] [build-folder=build] [keep-profile-as]
#   BM_TextImportAsScript, BM_TextImportAsTextDocument, BM_ConverterImport, BM_RTFImportAsScript,
#   BM_RTFImportAsTextDocument, BM_NativeScriptOpen; each /124 or /1240.
set -euo pipefail
filter=${1:-BM_TextImportAsScript/1240}
build=${2:-build}
# What is collected, and the call made once a run, which counts the runs.
case "$filter" in
  BM_NativeScriptOpen/*) collect='*::OpenDocument(*NativeScriptFile*'; once='KVFolioXMLFile::ReadXMLDocument(' ;;
  BM_RTF*) collect='*ImportReferenceRTF<*'; once='KVImportObject::RunImport(' ;;
  *) collect='*ImportReference<*'; once='KVImportObject::RunImport(' ;;
esac
out=$(mktemp --suffix=.cg)
log=$(mktemp --suffix=.log)
keep=${3:-}
trap 'rm -f "$out" "$log"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --toggle-collect="$collect" \
  --callgrind-out-file="$out" "$build/bench/korvel_bench" --benchmark_filter="^$filter(/|\$)" \
  --benchmark_min_time=0.01 >"$log" 2>&1 || true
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
  echo "no import was measured" >&2
  exit 1
fi
[[ -n "$keep" ]] && cp "$out" "$keep"
awk -v total="$total" -v runs="$runs" -v filter="$filter" \
  'BEGIN { printf "%s: %d runs, %.1f M instructions a run\n", filter, runs, total / runs / 1e6 }'
