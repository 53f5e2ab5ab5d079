#!/usr/bin/env bash
# Installs the Debian 12 packages Korvel needs to build, test and run.
# Idempotent: when every package is present it prints nothing and changes nothing; otherwise apt
# shows its own progress as it downloads and installs.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git clang-format
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libboost-all-dev libxerces-c-dev libpugixml-dev libssl-dev libmsgpack-dev libmsgpack-cxx-dev
  openssl ca-certificates python3-autobahn python3-msgpack
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libqt6svg6
  libfontconfig-dev libfreetype-dev libharfbuzz-dev libdeflate-dev libespeak-ng-dev espeak-ng-data qt6-multimedia-dev
  libhunspell-dev hunspell-en-us
  fonts-courier-prime fonts-noto-core fonts-noto-cjk fonts-liberation2
  poppler-utils python3 locales-all libxml2-utils
  libcairo2-dev libhpdf-dev libpodofo-dev
  xvfb xdotool strace x11-apps xclip desktop-file-utils shared-mime-info python3-xlib libxcb1-dev libxcb-shm0-dev
  libreoffice-writer-nogui
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
