#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite in parallel, then the
# window suites once more in a shuffled order.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
export QT_QPA_PLATFORM=offscreen
# The collaboration tests start relays of their own; each records its pid here while it runs.
export KORVEL_RELAY_PID_DIR="$PWD/build/relay-pids"
rm -rf "$KORVEL_RELAY_PID_DIR"
ctest --test-dir build -j "$(nproc)" --output-on-failure --timeout 300
bash scripts/check-relays-left.sh "$KORVEL_RELAY_PID_DIR"
# One shuffled pass of the suites that hold window code, each binary in one process, so that a test
# leaning on what an earlier one left behind fails here. The seed changes from day to day (year and
# day of the year) and is printed; KORVEL_SHUFFLE_SEED replays a given one.
seed=${KORVEL_SHUFFLE_SEED:-$((10#$(date -u +%y%j)))}
bash scripts/test-shuffled.sh -b build -j 2 -s "test_app test_platform" "$seed"
