#!/usr/bin/env bash
# Installs what is missing, builds the program korvel (and nothing else) and starts it; the
# arguments go to the program. Release builds into build-release/, apart from the tests' build/,
# so running and testing in turn do not rebuild each other's work.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build-release Release korvel
exec build-release/app/korvel "$@"
