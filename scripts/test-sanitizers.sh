#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs it; the first
# report of either ends the shard that made it.
# Usage: scripts/test-sanitizers.sh [jobs=6] [build-folder=build-sanitize]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${1:-6}"
build="${2:-$root/build-sanitize}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# A report needs only file and line: line tables keep the build folder a fraction of a full debug
# build's size.
optimisation="-O1 -gline-tables-only -DNDEBUG"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$optimisation" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$optimisation" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "$jobs"

# fontconfig and Qt keep a few process-wide objects for the life of the process (see
# fuzz/lsan-suppressions.txt); the suppressions name their functions, which only full unwinding
# of the allocation stacks reaches (the system libraries have no frame pointers).
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen
# Each test binary runs in shards of one process each, rather than one process a test as ctest
# runs them: a process under full unwinding takes seconds to start its fonts, which over several
# thousand tests is hours. The shards of all binaries run side by side, jobs at a time.
logs="$build/sanitizer-logs"
rm -rf "$logs" && mkdir -p "$logs"
mapfile -t binaries < <(find "$build/tests" -maxdepth 2 -type f -name 'test_*' -perm -u+x | sort)
shards=()
for binary in "${binaries[@]}"; do
  for ((shard = 0; shard < jobs; ++shard)); do shards+=("$binary $shard"); done
done
run_shard() {
  local binary="$1" shard="$2" total="$3" logs="$4"
  local log="$logs/$(basename "$binary")-$shard.log"
  (cd "$(mktemp -d)" && GTEST_TOTAL_SHARDS="$total" GTEST_SHARD_INDEX="$shard" "$binary" >"$log" 2>&1) &&
    echo "passed: $(basename "$binary") shard $shard" ||
    { echo "FAILED: $(basename "$binary") shard $shard (see $log)"; return 1; }
}
export -f run_shard
status=0
printf '%s\n' "${shards[@]}" | xargs -P "$jobs" -L 1 bash -c 'run_shard "$0" "$1" '"$jobs"' '"$logs" || status=1
grep -h -A12 -E '^\[  FAILED  \]|ERROR: (Address|Leak)Sanitizer|runtime error' "$logs"/*.log | head -200 || true
exit "$status"
