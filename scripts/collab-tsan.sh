#!/usr/bin/env bash
# Builds the collaboration library and its tests with ThreadSanitizer, over the other libraries of
# an existing build folder, and runs them: the network layer's threads (I/O, sending, timers,
# idle checks) and the session's must show no data race.
# Usage: scripts/collab-tsan.sh [BUILD_FOLDER] (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=$(cd "${1:-build}" && pwd)
out=$build/collab-tsan
mkdir -p "$out"
qt=$(pkg-config --cflags Qt6Core)
objects=()
for f in collab/*/*.cpp tests/collab/*/*.cpp; do
  o=$out/$(echo "$f" | tr / _).o
  g++ -std=c++20 -O1 -g -fsanitize=thread -Wno-tsan -I"$src" $qt -DKORVEL_SOURCE_DIR="\"$src\"" -c "$f" -o "$o" &
  objects+=("$o")
done
wait
libs=("$build/xml/libxml.a" "$build/script/libscript.a" "$build/FolioText/libFolioText.a" "$build/engine/libengine.a"
      "$build/Common/libCommon.a" "$build/tests/support/libkorvel_test_support.a")
g++ -fsanitize=thread -o "$out/test_collab_tsan" "${objects[@]}" "${libs[@]}" "${libs[@]}" \
  /usr/lib/x86_64-linux-gnu/libgmock.a /usr/lib/x86_64-linux-gnu/libgtest_main.a /usr/lib/x86_64-linux-gnu/libgtest.a \
  -lxerces-c -lpugixml -lQt6Gui -lQt6Core -lfontconfig -lfreetype -lharfbuzz -lssl -lcrypto -licuuc -licui18n \
  -licudata -ldl -lpthread
TSAN_OPTIONS="halt_on_error=1" "$out/test_collab_tsan"
