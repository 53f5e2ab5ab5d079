#!/usr/bin/env bash
# Runs every test binary of a build in one process each, its tests in a shuffled order, once for
# each given seed, the runs in parallel, and lists the tests that failed (a test that passes alone
# but fails after another leans on state an earlier test left behind). Each run has a home, XDG
# folders and temporary folder of its own, as under ctest. The seeds are printed so that a failure
# can be replayed with --gtest_shuffle --gtest_random_seed=SEED.
# Usage: test-shuffled.sh [-b BUILD] [-j JOBS] [-s 'test_app test_platform'] [-t SECONDS] SEED...
# -t ends a binary's run that takes longer (default 1800 seconds).
# With no seed: seeds 1, 2 and 3. The logs go to BUILD/shuffled/<binary>-<seed>.log.
set -uo pipefail
cd "$(dirname "$0")/.."

build=build
jobs=$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))
suites=""
limit=1800
while getopts "b:j:s:t:" option; do
  case "$option" in
    b) build="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    s) suites="$OPTARG" ;;
    t) limit="$OPTARG" ;;
    *) echo "usage: $0 [-b BUILD] [-j JOBS] [-s 'SUITE...'] [-t SECONDS] SEED..." >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)

binaries=()
if [ -n "$suites" ]; then
  for suite in $suites; do
    found=$(find "$build/tests" -maxdepth 2 -type f -executable -name "$suite" | head -1)
    [ -n "$found" ] || { echo "no test binary $suite under $build/tests" >&2; exit 2; }
    binaries+=("$found")
  done
else
  while IFS= read -r found; do binaries+=("$found"); done < <(find "$build/tests" -maxdepth 2 -type f -executable -name 'test_*' | sort)
fi
[ ${#binaries[@]} -gt 0 ] || { echo "no test binaries under $build/tests: build first" >&2; exit 2; }

logs="$build/shuffled"
mkdir -p "$logs"
rm -f "$logs"/*.log "$logs"/*.status
echo "shuffled runs with seeds: ${seeds[*]} (replay: <binary> --gtest_shuffle --gtest_random_seed=SEED)"

run_one() {
  # $1 binary, $2 seed: the status goes beside the log.
  local binary="$1" seed="$2" name
  name="$(basename "$binary")-$seed"
  QT_QPA_PLATFORM=offscreen timeout -s TERM "$limit" bash tests/support/run_in_own_home.sh "$build/test-homes" \
    "$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_color=no >"$logs/$name.log" 2>&1
  echo $? >"$logs/$name.status"
}
export -f run_one
export build logs limit

for seed in "${seeds[@]}"; do
  for binary in "${binaries[@]}"; do printf '%s\0%s\0' "$binary" "$seed"; done
done | xargs -0 -n 2 -P "$jobs" bash -c 'run_one "$0" "$1"'

failed=0
for seed in "${seeds[@]}"; do
  for binary in "${binaries[@]}"; do
    name="$(basename "$binary")-$seed"
    status=$(cat "$logs/$name.status" 2>/dev/null || echo "?")
    if [ "$status" != 0 ]; then
      failed=1
      tests=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$logs/$name.log" | sort -u | tr '\n' ' ')
      if [ -z "$tests" ]; then
        # Ended before gtest's summary (a crash or a hang): the test it was in is the last begun.
        tests="ended with status $status in $(sed -n 's/^\[ RUN      \] //p' "$logs/$name.log" | tail -1)"
      fi
      echo "FAILED $(basename "$binary") seed $seed: $tests (log: $logs/$name.log)"
      grep -v '^This plugin does not support' "$logs/$name.log" | grep -A8 ': Failure$' | head -40 | sed 's/^/    /'
    fi
  done
done
[ "$failed" = 0 ] && echo "every binary passed shuffled with seeds ${seeds[*]}"
exit "$failed"
