#!/usr/bin/env bash
# Installs Korvel into a prefix (default: ~/.local) from the build that exists: the run command's
# Release build in build-release/ when there is one, else the test command's build/; when neither
# exists, the Release program is built first. Then lets the desktop read the new MIME types, open
# ".kvx" files with the program and find its icon.
# Usage: scripts/install.sh [prefix]
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="${1:-$HOME/.local}"
if [ -f build-release/CMakeCache.txt ]; then
  build=build-release
elif [ -f build/CMakeCache.txt ]; then
  build=build
else
  bash scripts/install-deps.sh
  bash scripts/build.sh build-release Release korvel
  build=build-release
fi
# The program itself is brought up to date first: an install needs it built.
cmake --build "$build" --target korvel
echo "Installing from $build/ into $prefix"
cmake --install "$build" --prefix "$prefix"
if command -v update-mime-database >/dev/null; then update-mime-database "$prefix/share/mime"; fi
if command -v update-desktop-database >/dev/null; then update-desktop-database "$prefix/share/applications"; fi
if command -v gtk-update-icon-cache >/dev/null && [ -f "$prefix/share/icons/hicolor/index.theme" ]; then
  gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" || true
fi
