#!/usr/bin/env bash
# Fuzzes the engine document stream reader; see scripts/fuzz.sh.
# Usage: scripts/fuzz-stream.sh [seconds=60] [build-folder=build-fuzz]
exec "$(dirname "$0")/fuzz.sh" stream_fuzz "$@"
