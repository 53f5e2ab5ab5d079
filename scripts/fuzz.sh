#!/usr/bin/env bash
# Fuzzes one reader with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (the first
# report of undefined behaviour ends the run as a crash).
# Usage: scripts/fuzz.sh TARGET [seconds=60] [build-folder=build-fuzz]
# FUZZ_JOBS sets the build's jobs (6); FUZZ_SKIP_BUILD=1 runs a target already built, so that
# several targets can run side by side from one build folder.
# TARGET: stream_fuzz (the engine document stream), primitives_fuzz, data_file_fuzz or
# stream_object_fuzz (the framework's binary streams); script_document_fuzz, rich_text_document_fuzz,
# side_data_fuzz, scene_scrap_fuzz, paste_fuzz or embedded_fuzz (the screenplay readers);
# native_file_fuzz (the whole native file reader, with a dictionary of the format's names);
# board_items_fuzz or drag_ids_fuzz (the boards' clipboard record and drag id list);
# collab_frame_fuzz, collab_payload_fuzz or collab_body_fuzz (the collaboration wire);
# rtf_import_fuzz (the RTF reader); text_import_fuzz, converter_import_fuzz and four_file_fuzz (the
# plain-text, converter stream and version-4 readers). New inputs
# go to <build-folder>/<TARGET>-corpus; the seeds in the source tree are only read. A crash leaves
# its input in the current folder (crash-*): add it to the seeds once it is fixed (for stream_fuzz
# with its expected status in expected.txt there). Several targets may run at once in one build
# folder once it is built. The targets that read documents (the screenplay readers, the native
# file, the boards) link the program and set it up with its own parts (fuzz/FZProgramParts.h),
# so that every element goes to the reader the program uses.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:?usage: scripts/fuzz.sh TARGET [seconds] [build-folder]}"
seconds="${2:-60}"
build="${3:-$root/build-fuzz}"
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
# A report needs only file and line: line tables keep the build folder small.
optimisation="-O2 -gline-tables-only -DNDEBUG"

# Each target's seed corpus in the source tree, and the input length its seeds need (a new
# screenplay document is some 21 KB).
max_len=4096
dict=()
case "$target" in
  stream_fuzz) seeds="$root/tests/engine/data/stream-corpus" ;;
  primitives_fuzz) seeds="$root/tests/Common/data/primitives-corpus" ;;
  data_file_fuzz) seeds="$root/tests/Common/data/data-file-corpus" ;;
  stream_object_fuzz) seeds="$root/tests/Common/data/stream-object-corpus" ;;
  script_document_fuzz) seeds="$root/tests/script/data/script-document-corpus" max_len=32768 ;;
  rich_text_document_fuzz) seeds="$root/tests/script/data/rich-text-document-corpus" max_len=8192 ;;
  side_data_fuzz) seeds="$root/tests/script/data/side-data-corpus" max_len=8192 ;;
  scene_scrap_fuzz) seeds="$root/tests/script/data/scene-scrap-corpus" max_len=16384 ;;
  paste_fuzz) seeds="$root/tests/script/data/paste-corpus" ;;
  embedded_fuzz) seeds="$root/tests/script/data/embedded-corpus" ;;
  board_items_fuzz) seeds="$root/tests/boards/data/board_items_fuzz-corpus" ;;
  drag_ids_fuzz) seeds="$root/tests/boards/data/drag_ids_fuzz-corpus" ;;
  collab_frame_fuzz) seeds="$root/tests/collab/data/frame-corpus" ;;
  collab_payload_fuzz) seeds="$root/tests/collab/data/payload-corpus" ;;
  collab_body_fuzz) seeds="$root/tests/collab/data/body-corpus" ;;
  rtf_import_fuzz) seeds="$root/tests/interchange/data/rtf-corpus" max_len=8192 ;;
  text_import_fuzz) seeds="$root/tests/interchange/data/text-corpus" max_len=8192 ;;
  converter_import_fuzz) seeds="$root/tests/interchange/data/converter-corpus" ;;
  four_file_fuzz) seeds="$root/tests/interchange/data/four-file-corpus" max_len=16384 ;;
  native_file_fuzz) seeds="$root/tests/xml/data/native-file-corpus" max_len=65536
    dict=("-dict=$root/tests/xml/data/native-file.dict") ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac

if [[ -z "${FUZZ_SKIP_BUILD:-}" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DKORVEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$optimisation" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$optimisation" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build "$build" -j "${FUZZ_JOBS:-6}" --target "$target"
fi

mkdir -p "$build/$target-corpus"
# The shared suppressions name fontconfig's configuration parse, which only full unwinding of the
# allocation stacks reaches; that unwinding costs a fuzz target seven in eight of its executions, so
# here the stacks stay fast and end at the first frame inside fontconfig, and everything fontconfig
# allocates is let through. The sanitizer suite (scripts/test-sanitizers.sh) keeps the narrow check
# that every fontconfig object the project asks for is destroyed.
suppressions="$build/$target-lsan-suppressions.txt"
{ cat "$root/fuzz/lsan-suppressions.txt"; echo "leak:libfontconfig.so"; } >"$suppressions"
export LSAN_OPTIONS="suppressions=$suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# The screenplay readers fill process-wide caches (fonts, shaped lines, font classes), so nearly
# every input allocates more than it frees, and libFuzzer scans the whole heap for leaks after
# each such input until it gives up after a thousand: most of a short run went into those scans.
# Their leak check is the one at exit.
# Their inputs also reach a hundred thousand features, and libFuzzer's entropic schedule weighs every
# feature an input hits at each execution: seven tenths of the whole-file target's time went there.
# Without it the whole-file target runs some 1.7 times as many inputs a second, to the same coverage.
per_input_leaks=1
scheduler=()
case "$target" in
  script_document_fuzz | rich_text_document_fuzz | side_data_fuzz | scene_scrap_fuzz | paste_fuzz | embedded_fuzz | \
    native_file_fuzz | rtf_import_fuzz | text_import_fuzz | converter_import_fuzz | four_file_fuzz)
    per_input_leaks=0 scheduler=("-entropic=0") ;;
esac
# A damaged length or count must never lead to a large allocation: any single one above 64 MB fails.
"$build/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -malloc_limit_mb=64 -rss_limit_mb=2048 \
  -detect_leaks="$per_input_leaks" -print_final_stats=1 ${scheduler[@]+"${scheduler[@]}"} ${dict[@]+"${dict[@]}"} \
  "$build/$target-corpus" "$seeds"
