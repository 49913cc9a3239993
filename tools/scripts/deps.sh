#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config zlib1g-dev
  qt6-base-dev libxcb-shm0-dev libsdl2-dev libsdl2-mixer-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  timgm6mb-soundfont fonts-ipafont-gothic
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev
  xvfb xdotool x11-utils imagemagick alsa-utils sox twm python3 time
  desktop-file-utils appstream dpkg-dev lintian
  libpugixml-dev nlohmann-json3-dev libzstd-dev tiled
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
