#!/usr/bin/env bash
# Configures and builds Korvel into the given folder (default: build) as the given build type
# (default: RelWithDebInfo); a third argument names the one target to build (default: all).
# KORVEL_JOBS sets the number of parallel jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
type=${2:-RelWithDebInfo}
target=${3:-}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$dir" --parallel "${KORVEL_JOBS:-$(nproc)}" ${target:+--target "$target"}
