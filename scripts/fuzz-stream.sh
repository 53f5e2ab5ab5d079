#!/usr/bin/env bash
# Fuzzes the engine document stream reader with libFuzzer and AddressSanitizer.
# Usage: scripts/fuzz-stream.sh [seconds=60] [build-folder=build-fuzz]
# New inputs go to <build-folder>/stream-corpus; the seeds in tests/engine/data/stream-corpus are
# only read. A crash leaves its input in the current folder (crash-*): add it to the seeds, with its
# expected status in expected.txt there, once it is fixed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${2:-$root/build-fuzz}"
flags="-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -G Ninja -DKORVEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" >/dev/null
cmake --build "$build" --target stream_fuzz

mkdir -p "$build/stream-corpus"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# A damaged length or count must never lead to a large allocation: any single one above 64 MB fails.
"$build/fuzz/stream_fuzz" -max_total_time="$seconds" -max_len=4096 -malloc_limit_mb=64 -rss_limit_mb=2048 \
  "$build/stream-corpus" "$root/tests/engine/data/stream-corpus"
