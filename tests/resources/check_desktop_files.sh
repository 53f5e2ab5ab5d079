#!/usr/bin/env bash
# Checks one aspect of the desktop files with the desktop's own tool.
# Usage: check_desktop_files.sh entry|xml|database <desktop folder> <tool>
# Exits 77 (skipped) when the tool is missing.
set -euo pipefail
check="$1"
folder="$2"
tool="${3:-}"
if [ -z "$tool" ] || [ ! -x "$tool" ]; then
  echo "check_desktop_files: the tool for '$check' is not installed (scripts/install-deps.sh)" >&2
  exit 77
fi

case "$check" in
  entry)
    # The validator reports hints on stdout and exits 0 for them; any error or warning fails.
    output="$("$tool" "$folder/korvel.desktop" 2>&1)" || { echo "$output"; exit 1; }
    if grep -Eq "error|warning" <<<"$output"; then echo "$output"; exit 1; fi
    ;;
  xml)
    "$tool" --noout "$folder/korvel.xml"
    ;;
  database)
    # A private database built from the package alone, without complaint, that knows every glob
    # pattern of the package and the root element "Korvel".
    # (The data folder above it is named as the user's, so that the tool has no note to make.)
    data="$(mktemp -d)"
    trap 'rm -rf "$data"' EXIT
    dir="$data/mime"
    mkdir -p "$dir/packages"
    cp "$folder/korvel.xml" "$dir/packages/"
    output="$(XDG_DATA_HOME="$data" "$tool" "$dir" 2>&1)" || { echo "$output"; exit 1; }
    if [ -n "$output" ]; then echo "$output"; exit 1; fi
    patterns="$(grep -o 'glob pattern="[^"]*"' "$folder/korvel.xml" | cut -d'"' -f2)"
    [ -n "$patterns" ]
    while read -r pattern; do
      grep -qF ":$pattern" "$dir/globs2" || { echo "not in the database: $pattern"; exit 1; }
    done <<<"$patterns"
    grep -q "^ Korvel " "$dir/XMLnamespaces" || { echo "no root-XML rule for Korvel"; exit 1; }
    ;;
  *)
    echo "check_desktop_files: unknown check '$check'" >&2
    exit 2
    ;;
esac
