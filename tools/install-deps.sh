#!/usr/bin/env bash
# Installs every Debian package that building, testing, the asset build and
# running Sudsy need. Safe to run again: it only calls apt when something is missing.
# `install-deps.sh fuzz` also installs clang and its libFuzzer, for `make fuzz` and its kin;
# they are large and nothing else needs them.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-comfortaa
  libjansson-dev zlib1g-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  librsvg2-bin sox libsox-fmt-mp3 lame espeak-ng
  netpbm python3 xdg-user-dirs xdg-utils xvfb xdotool imagemagick
  desktop-file-utils appstream
  openjdk-17-jdk-headless
)
if [ "${1:-}" = fuzz ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
