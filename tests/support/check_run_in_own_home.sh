#!/usr/bin/env bash
# Checks the tests' launcher (run_in_own_home.sh): the command sees a home, XDG folders and a
# temporary folder of its own, none of them the caller's; they are gone when it ends, whatever it
# left there; its exit status, and a signal that ended it, are the launcher's.
# Usage: check_run_in_own_home.sh <launcher>
set -uo pipefail
launcher="$1"
base="$(mktemp -d)"
trap 'rm -rf "$base"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# What the command sees, and what it leaves behind: a read-only folder among it.
seen="$(bash "$launcher" "$base/homes" bash -c '
  for name in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR TMPDIR; do
    [ -d "${!name}" ] && [ -w "${!name}" ] || echo "unusable $name"
    echo "$name=${!name}"
  done
  mkdir -p "$TMPDIR/left/locked" "$XDG_CONFIG_HOME/Korvel" && touch "$XDG_CONFIG_HOME/Korvel/Korvel.ini"
  chmod a-w "$TMPDIR/left/locked" "$TMPDIR/left"
  stat -c %a "$XDG_RUNTIME_DIR"')"
status=$?
[ "$status" -eq 0 ] || fail "the command's run answered $status"
grep -q "^unusable" <<<"$seen" && fail "$(grep "^unusable" <<<"$seen")"
[ "$(tail -n1 <<<"$seen")" = 700 ] || fail "the runtime folder is not the user's alone"
while IFS='=' read -r name value; do
  case "$value" in
    "$base/homes/"*) ;;
    *) fail "$name is $value, outside the launcher's folder" ;;
  esac
  [ "$value" != "${!name:-}" ] || fail "$name is the caller's"
done < <(grep = <<<"$seen")
[ "$(grep -c = <<<"$seen")" -eq 7 ] || fail "the command did not see all seven folders"
[ -z "$(ls -A "$base/homes")" ] || fail "left behind: $(ls -A "$base/homes")"

# Two runs get different homes.
first="$(bash "$launcher" "$base/homes" bash -c 'echo "$HOME"')"
second="$(bash "$launcher" "$base/homes" bash -c 'echo "$HOME"')"
[ "$first" != "$second" ] || fail "two runs shared the home $first"

# Exit statuses pass through, the skipped one (77) among them.
for expected in 1 7 77; do
  bash "$launcher" "$base/homes" bash -c "exit $expected"
  status=$?
  [ "$status" -eq "$expected" ] || fail "a command's status $expected came out as $status"
done

# A crash ends the launcher by the same signal, and its home still goes.
{ bash "$launcher" "$base/homes" bash -c 'touch "$TMPDIR/core-of-it"; kill -s ABRT $$'; } 2>/dev/null
status=$?
[ "$status" -eq $((128 + 6)) ] || fail "an aborted command came out as $status"
[ -z "$(ls -A "$base/homes")" ] || fail "left behind after a crash: $(ls -A "$base/homes")"

[ "$failures" -eq 0 ] || exit 1
echo "the launcher gives each command a fresh home and removes it"
