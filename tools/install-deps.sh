#!/usr/bin/env bash
# Installs every Debian package that building, testing, the asset build and
# running Sudsy need. Safe to run again: it only calls apt when something is missing.
# `install-deps.sh fuzz` also installs clang and its libFuzzer, for `make fuzz` and its kin;
# they are large and nothing else needs them.
# `install-deps.sh web` adds what the browser build and its test need: emscripten, chromium,
# brotli (the site's precompressed files), libdeflate and jpegtran (its pictures packed smaller) and a
# deb-src entry, since the web libraries are built
# from Debian's source packages, and the Python packages its test reads pictures and drives the
# browser with.
# `install-deps.sh arm64` adds the aarch64 cross compiler and qemu-user, for `make arm64`; the
# arm64 libraries themselves are unpacked into a folder of their own (tools/arm64/sysroot.sh).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-comfortaa
  libjansson-dev zlib1g-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  librsvg2-bin sox libsox-fmt-mp3 lame espeak-ng
  netpbm python3 xdg-user-dirs xdg-utils xvfb xdotool imagemagick openbox x11-utils libx11-dev
  desktop-file-utils appstream gettext debhelper lintian fakeroot
  openjdk-17-jdk-headless valgrind
)
if [ "${1:-}" = fuzz ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi
if [ "${1:-}" = arm64 ]; then
  PACKAGES+=(g++-aarch64-linux-gnu qemu-user-static binutils-aarch64-linux-gnu)
fi
WEB=0
if [ "${1:-}" = web ]; then
  WEB=1
  PACKAGES+=(emscripten chromium dpkg-dev brotli libdeflate-tools libjpeg-turbo-progs python3-pil python3-numpy python3-websocket)
fi
SRC_LIST=/etc/apt/sources.list.d/sudsy-deb-src.sources
need_src=0
if [ $WEB = 1 ] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ $need_src = 0 ]; then
  exit 0
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if [ $need_src = 1 ]; then
  echo "install-deps: adding Debian's source packages to apt ($SRC_LIST)"
  . /etc/os-release
  # The same mirror apt already uses for binary packages.
  mirror=$(sed -n 's/^URIs: *\([^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
  [ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n 1)
  printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$mirror" "$VERSION_CODENAME" "$VERSION_CODENAME" | "${SUDO[@]}" tee "$SRC_LIST" > /dev/null
fi
if [ ${#missing[@]} -eq 0 ]; then
  "${SUDO[@]}" apt-get update -qq
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
