#!/usr/bin/env bash
# Installs what is missing, builds Korvel and starts it. Until the application shell exists this
# runs the benchmarks in bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build Release
if [ -x build/app/korvel ]; then
  exec build/app/korvel "$@"
fi
exec build/bench/korvel_bench "$@"
