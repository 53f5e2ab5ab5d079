#!/usr/bin/env bash
# Installs what is missing, builds Korvel and starts it. Until the application shell exists this
# runs the benchmarks in bench/. Release builds into build-release/, apart from the tests' build/,
# so running and testing in turn do not rebuild each other's work.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build-release Release
if [ -x build-release/app/korvel ]; then
  exec build-release/app/korvel "$@"
fi
exec build-release/bench/korvel_bench "$@"
