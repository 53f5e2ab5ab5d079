#!/usr/bin/env bash
# Instructions a run of one benchmark spends in what a callgrind pattern collects, exactly: runs the
# benchmark under callgrind with only that collected and divides the instructions by the calls of
# the once-a-run function. Used by import_instructions.sh and export_instructions.sh.
# Usage: bench/instructions_per_run.sh benchmark build-folder collect-pattern once-function label [keep-profile-as]
set -euo pipefail
filter=$1
build=$2
collect=$3
once=$4
label=$5
keep=${6:-}
out=$(mktemp --suffix=.cg)
log=$(mktemp --suffix=.log)
trap 'rm -f "$out" "$log"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --toggle-collect="$collect" \
  --callgrind-out-file="$out" "$build/bench/korvel_bench" --benchmark_filter="^$filter(/|\$)" \
  --benchmark_min_time=0.01 >"$log" 2>&1 || true
# The calls of the once-a-run function, summed over the places that call it. The name matches as a
# whole word, so "OpenDocument" does not also count SetOpenDocumentPaths.
runs=$(awk -v once="$once" '
  function names(line,   rest, at, before, after) {
    rest = line
    while ((at = index(rest, once)) > 0) {
      before = substr(rest, at - 1, 1); after = substr(rest, at + length(once), 1)
      if ((at == 1 || before !~ /[A-Za-z0-9_]/ || once !~ /^[A-Za-z0-9_]/) &&
          (after !~ /[A-Za-z0-9_]/ || once !~ /[A-Za-z0-9_]$/)) return 1
      rest = substr(rest, at + 1)
    }
    return 0
  }
  /^c?fn=\([0-9]+\)/ { match($0, /\([0-9]+\)/); id = substr($0, RSTART, RLENGTH)
                        if (names(substr($0, RSTART + RLENGTH))) want[id] = 1
                        callee = ($0 ~ /^cfn=/) ? id : "" }
  /^calls=/ { if (callee != "" && (callee in want)) { split($0, f, /[= ]/); n += f[2] } }
  END { print n + 0 }' "$out" 2>/dev/null || true)
total=$(grep '^totals:' "$out" 2>/dev/null | awk '{print $2}' || true)
if [[ -z "$runs" || "$runs" == 0 || -z "$total" ]]; then
  cat "$log"
  echo "nothing was measured" >&2
  exit 1
fi
[[ -n "$keep" ]] && cp "$out" "$keep"
awk -v total="$total" -v runs="$runs" -v label="$label" \
  'BEGIN { printf "%s: %d runs, %.1f M instructions a run\n", label, runs, total / runs / 1e6 }'
