#!/usr/bin/env bash
# Installs the build into a new prefix in the temporary folder and checks the installed tree: the
# program, its resources, the desktop entry, the MIME package and the icon the entry names in
# every size of the hicolor theme; then that the desktop's own tools, run on the prefix, map the
# native extensions to their types and the types to the entry.
# Usage: check_install.sh <cmake> <build folder> <source folder>
set -euo pipefail
cmake="$1"
build="$2"
source="$3"
prefix="$(mktemp -d)/prefix"
trap 'rm -rf "$(dirname "$prefix")"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failures=0
expect() {
  if ! test "$@"; then
    echo "missing from the installed tree: ${*: -1}"
    failures=$((failures + 1))
  fi
}
expect -x "$prefix/bin/korvel"
expect -f "$prefix/share/korvel/resources/Data/Resources/Korvel.txt"
expect -f "$prefix/share/korvel/resources/StringTables/Localizable.plist"
expect -f "$prefix/share/applications/korvel.desktop"
expect -f "$prefix/share/mime/packages/korvel.xml"
[ -e "$prefix/share/korvel/resources/desktop" ] && { echo "the desktop files are among the resources"; failures=$((failures + 1)); }
[ -e "$prefix/share/korvel/resources/CMakeLists.txt" ] && { echo "CMakeLists.txt is among the resources"; failures=$((failures + 1)); }

# Every resource file of the source is installed.
while read -r file; do
  expect -f "$prefix/share/korvel/resources/$file"
done < <(cd "$source/resources" && find . -type f ! -name CMakeLists.txt ! -path './desktop/*' | sed 's|^\./||')

# The icon the entry names, as a PNG of its size in each hicolor size folder, and as a drawing.
icon="$(sed -n 's/^Icon=//p' "$prefix/share/applications/korvel.desktop")"
[ -n "$icon" ] || { echo "the desktop entry names no icon"; failures=$((failures + 1)); }
expect -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg"
for size in 16 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  expect -f "$png"
  if [ -f "$png" ]; then
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    dimensions="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
    [ "$dimensions" = "${size}x${size}" ] || { echo "$png is $dimensions"; failures=$((failures + 1)); }
  fi
done

# The desktop's databases built over the prefix: the extensions name the types, and the types
# the entry that opens them.
if command -v update-mime-database >/dev/null && command -v update-desktop-database >/dev/null; then
  XDG_DATA_HOME="$prefix/share" update-mime-database "$prefix/share/mime" >/dev/null
  update-desktop-database "$prefix/share/applications"
  for glob in "application/x-korvel-document:\*.kvx" "application/x-korvel-template:\*.kvxt"; do
    grep -q ":$glob$" "$prefix/share/mime/globs2" || { echo "the MIME database lacks $glob"; failures=$((failures + 1)); }
  done
  for type in application/x-korvel-document application/x-korvel-template; do
    grep -q "^$type=.*korvel.desktop" "$prefix/share/applications/mimeinfo.cache" ||
      { echo "no application opens $type"; failures=$((failures + 1)); }
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures problems in the installed tree"
  exit 1
fi
echo "installed tree complete: $prefix"
