# Shared by the long runs of the differential tests (sourced, not run): reading the seeds, the
# edits per seed, the build folder and the job count, bringing the test binary up to date (the
# one LONG_RUN_TARGET names, test_script unless set), running stretches of the seeds side by side,
# and counting and showing the failing seeds of the runs' logs.

# long_run_setup DEFAULT_EDITS [seeds] [edits] [build] [jobs]: sets first, last, count, edits,
# jobs, binary and logs (removed at exit), or stops the script when the arguments are wrong or
# there is no test binary to run (a missing binary would otherwise read as every seed clean).
long_run_setup() {
  local root default_edits="$1" target="${LONG_RUN_TARGET:-test_script}"
  shift
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  local seeds="${1:-100}"
  edits="${2:-$default_edits}"
  local build="${3:-$root/build}"
  jobs="${4:-2}"
  if [[ "$seeds" == *-* ]]; then
    first="${seeds%-*}"
    last="${seeds#*-}"
  else
    first=1
    last="$seeds"
  fi
  if ! [[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ && "$edits" =~ ^[0-9]+$ && "$jobs" =~ ^[0-9]+$ ]] ||
    ((last < first || jobs < 1)); then
    echo "usage: $0 [seeds | first-last] [edits-per-seed] [build-folder] [jobs]" >&2
    exit 2
  fi
  count=$((last - first + 1))
  # A build folder is brought up to date first; any other folder holds a test_script built before.
  if [[ -f "$build/CMakeCache.txt" ]]; then
    cmake --build "$build" -j "${BUILD_JOBS:-4}" --target "$target"
  fi
  binary="$build/tests/${target#test_}/$target"
  if [[ ! -x "$binary" ]]; then
    echo "no test binary at $binary: build $target first" >&2
    exit 2
  fi
  logs="$(mktemp -d)"
  trap 'rm -rf "$logs"' EXIT
}

# long_run_stretches SEEDS_VARIABLE FILTER CHUNKS NAME: starts CHUNKS runs side by side (at least
# one), each a stretch of the seeds handed to the test in the environment variable SEEDS_VARIABLE
# ("first-last"), with the gtest filter FILTER, logged as NAME-<first seed>; adds their process ids
# to pids.
long_run_stretches() {
  local seeds_variable="$1" filter="$2" chunks="$3" name="$4" per from to
  ((chunks < 1)) && chunks=1
  per=$(((count + chunks - 1) / chunks))
  for ((from = first; from <= last; from += per)); do
    to=$((from + per - 1))
    ((to > last)) && to=$last
    env "$seeds_variable=$from-$to" "$binary" --gtest_filter="$filter" >"$logs/$name-$from.log" 2>&1 &
    pids+=($!)
  done
}

# long_run_both_settings SEEDS_VARIABLE FILTER: runs the seeds in both sentence settings, each
# setting with half the jobs (at least one), with the gtest filter FILTER/<setting>; then reports
# as long_run_report does.
long_run_both_settings() {
  local seeds_variable="$1" filter="$2" mode status=0
  pids=()
  for mode in WholeSpeeches SplitAtSentences; do
    long_run_stretches "$seeds_variable" "$filter/$mode" $(((jobs + 1) / 2)) "$mode"
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  long_run_report "$status" $((2 * count)) "seeds $first-$last, $edits edits each, both sentence settings"
}

# long_run_report STATUS RUNS WHAT: shows the logs of the runs that failed and answers how many
# of the RUNS seed runs were clean; a run that failed before any seed could fail (it did not
# start, or crashed) fails the whole long run, never counts as clean.
long_run_report() {
  local status="$1" runs="$2" what="$3" failed log
  failed=$(cat "$logs"/*.log | grep -c '^seed [0-9]*, after edit' || true)
  for log in "$logs"/*.log; do
    # A filter that matched no test runs nothing and passes.
    if ! grep -q '^\[ RUN      \]' "$log"; then
      echo "==== $(basename "$log" .log): no test ran"
      status=1
      continue
    fi
    # A run whose every test failed still prints "[  PASSED  ] 0 tests.": look for failures.
    if grep -q '^\[  FAILED  \]' "$log" || ! grep -q '^\[  PASSED  \]' "$log"; then
      echo "==== $(basename "$log" .log)"
      grep -v '^\[ \|^\[==\|^\[--\|^Note:' "$log" || true
    fi
  done
  if ((status != 0 && failed == 0)); then
    echo "the runs failed before any seed could fail (see above)"
  else
    echo "$((runs - failed)) of $runs seed runs clean ($what)"
  fi
  return "$status"
}
