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
exec "$(dirname "$0")/instructions_per_run.sh" "$filter" "$build" "$collect" "$once" "$filter" "${3:-}"
