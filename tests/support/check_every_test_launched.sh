#!/usr/bin/env bash
# Checks that every test ctest knows in the build runs through the launcher that gives it a home of
# its own (run_in_own_home.sh): the tests registered with add_test and those discovered in the
# test programs alike. A test registered without it would run in the user's home.
# Usage: check_every_test_launched.sh <build folder>
set -euo pipefail
build="$1"
mapfile -t files < <(find "$build" \( -name CTestTestfile.cmake -o -name '*_tests.cmake' \) -type f)
tests=0
unlaunched=()
for file in "${files[@]}"; do
  while IFS= read -r line; do
    tests=$((tests + 1))
    [[ "$line" == *run_in_own_home.sh* ]] || unlaunched+=("$(sed -E 's/^ *add_test\( *\[=*\[([^]]*)\].*/\1/' <<<"$line")")
  done < <(grep -E '^ *add_test\(' "$file")
done
if [ "${#unlaunched[@]}" -ne 0 ]; then
  printf 'runs without its own home: %s\n' "${unlaunched[@]}"
  exit 1
fi
# The discovered tests are listed by ctest when it starts; a handful means they were not found.
if [ "$tests" -lt 100 ]; then
  echo "only $tests tests found in $build"
  exit 1
fi
echo "all $tests tests run in a home of their own"
