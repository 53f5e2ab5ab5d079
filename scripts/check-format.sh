#!/usr/bin/env bash
# Checks that every C++ source (.h, .cpp) is formatted with the project's .clang-format under
# clang-format 14. Lists the files that are not and exits non-zero; changes nothing.
# Usage: scripts/check-format.sh [source-root=the folder above this script]
set -euo pipefail

root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$root"

formatter=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q "version 14\."; then
    formatter="$candidate"
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "check-format: clang-format 14 not found (install the clang-format package)" >&2
  exit 1
fi

# The tracked sources of a git checkout; every source below the root otherwise (build folders
# left out).
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.h' '*.cpp')
else
  mapfile -d '' files < <(find . -path './build*' -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\0')
fi

# clang-format names each file that differs in its diagnostics ("<file>:<line>:<col>: error: ...");
# batches of files run in parallel.
status=0
output="$(printf '%s\0' "${files[@]}" | xargs -0 -r -n 64 -P "$(nproc)" "$formatter" --dry-run --Werror 2>&1)" ||
  status=$?
mapfile -t unformatted < <(printf '%s\n' "$output" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)

if [ ${#unformatted[@]} -ne 0 ]; then
  echo "Not formatted with the project's .clang-format (run clang-format -i on them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  printf '%s\n' "$output"
  echo "check-format: $formatter failed" >&2
  exit 1
fi
