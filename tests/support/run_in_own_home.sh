#!/usr/bin/env bash
# Runs one test command in a home of its own: HOME, the XDG folders (configuration, data, cache,
# state, runtime) and the temporary folder (TMPDIR) point into a new folder under BASE, which is
# removed with everything in it when the command ends. No test reads or writes the user's
# settings, recent documents or usage log, and whatever a test leaves in its temporary folder goes
# with it. The command's exit status is the launcher's; a command ended by a signal ends the
# launcher by the same signal, so that ctest reports the crash as such.
# Usage: run_in_own_home.sh BASE COMMAND [ARGUMENTS...]
set -u

if [ $# -lt 2 ]; then
  echo "usage: $0 BASE COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
base="$1"
shift
mkdir -p "$base" || exit 2
root="$(mktemp -d "$(cd "$base" && pwd)/home.XXXXXXXX")" || exit 2

remove_root() {
  # A test may leave a read-only folder behind (a locked file's test): make it removable first.
  chmod -R u+rwx "$root" 2>/dev/null
  rm -rf "$root"
}
trap remove_root EXIT
# ctest's timeout and an interrupted run end the test, and the home goes with it.
trap 'exit 143' TERM
trap 'exit 130' INT

mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/state" "$root/runtime" "$root/tmp"
chmod 700 "$root/runtime"
export HOME="$root/home"
export XDG_CONFIG_HOME="$root/config"
export XDG_DATA_HOME="$root/data"
export XDG_CACHE_HOME="$root/cache"
export XDG_STATE_HOME="$root/state"
export XDG_RUNTIME_DIR="$root/runtime"
export TMPDIR="$root/tmp"

"$@"
status=$?
# KORVEL_TEST_LEFTOVERS names a file that collects what each test left in its temporary folder,
# for finding the tests that do not clean up after themselves.
if [ -n "${KORVEL_TEST_LEFTOVERS:-}" ] && [ -n "$(ls -A "$TMPDIR" 2>/dev/null)" ]; then
  echo "$* -- left: $(ls -A "$TMPDIR" | tr '\n' ' ')" >>"$KORVEL_TEST_LEFTOVERS"
fi
if [ "$status" -gt 128 ] && [ "$status" -lt 160 ]; then
  # Ended by a signal: clean up, then end the same way (without a core file in the working folder).
  signal=$((status - 128))
  remove_root
  trap - EXIT
  ulimit -c 0
  trap - "$signal" 2>/dev/null
  kill -s "$signal" $$
fi
exit "$status"
