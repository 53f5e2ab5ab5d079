#!/usr/bin/env bash
# Ends any collaboration test relay still running after the tests, by the pid it recorded, and
# fails if there was one: a test must stop the relay it started.
set -u
folder=${1:?usage: check-relays-left.sh PID_FOLDER}
[ -d "$folder" ] || exit 0
left=0
for file in "$folder"/*; do
  [ -e "$file" ] || continue
  pid=$(basename "$file")
  if kill -0 "$pid" 2>/dev/null && grep -q relay.py "/proc/$pid/cmdline" 2>/dev/null; then
    echo "a collaboration test relay was left running (pid $pid): $(cat "$file")" >&2
    kill -TERM "$pid" 2>/dev/null
    sleep 2
    kill -KILL "$pid" 2>/dev/null
    left=1
  fi
  rm -f "$file"
done
exit $left
