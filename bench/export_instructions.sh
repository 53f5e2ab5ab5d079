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
# The call made once a run, which counts the runs.
once='KVExportObject::Export('
exec "$(dirname "$0")/instructions_per_run.sh" "$filter" "$build" "$collect" "$once" "$filter ($part)" "$keep"
