#!/usr/bin/env bash
# Unpacks Debian's arm64 libraries the aarch64 build links against and runs with into a folder of
# their own, ~/.cache/sudsy/arm64/<release>-<versions>/ (SUDSY_ARM64_CACHE names another place),
# and prints that folder. apt runs with its own lists, status and archive folders there, for arm64
# alone: the machine's own packages and apt state are left as they are. Later calls with the same
# package list reuse the folder without the network.
set -euo pipefail

PACKAGES=(
  libc6-dev libstdc++-12-dev libgcc-12-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libjansson-dev zlib1g-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev
  openjdk-17-jdk-headless
)

cache=${SUDSY_ARM64_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sudsy/arm64}
. /etc/os-release
listKey=$(printf '%s\n' "$VERSION_CODENAME" "${PACKAGES[@]}" | sha256sum | cut -c1-12)
latest="$cache/latest-$listKey"
if [ -f "$latest/.complete" ]; then
  readlink -f "$latest"
  exit 0
fi

apt="$cache/apt"
mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/parts" "$apt/prefs.d"
: > "$apt/status"
# The machine's own Debian mirror and keyring, for arm64.
mirror=$(sed -n 's/^URIs: *\([^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\(http[^ ]*\/debian\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
security=${mirror%/debian}/debian-security
cat > "$apt/sources.list" <<LIST
deb [arch=arm64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $VERSION_CODENAME main
deb [arch=arm64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $VERSION_CODENAME-updates main
deb [arch=arm64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $security $VERSION_CODENAME-security main
LIST
opts=(
  -o "APT::Architecture=arm64" -o "APT::Architectures::=arm64"
  -o "Dir::State=$apt" -o "Dir::State::Lists=$apt/lists" -o "Dir::State::status=$apt/status"
  -o "Dir::Cache=$apt" -o "Dir::Cache::Archives=$apt/archives"
  -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
  -o "Dir::Etc::PreferencesParts=$apt/prefs.d" -o "Debug::NoLocking=1"
  -o "APT::Install-Recommends=0" -o "APT::Sandbox::User=$(id -un)"
)
echo "arm64: fetching Debian's arm64 package lists into $apt" >&2
apt-get "${opts[@]}" -qq update >&2
echo "arm64: downloading ${PACKAGES[*]} and what they need" >&2
apt-get "${opts[@]}" -qq -y --download-only install "${PACKAGES[@]}" >&2

debs=("$apt"/archives/*.deb)
key=$(printf '%s\n' "${debs[@]##*/}" | sort | sha256sum | cut -c1-12)
root="$cache/$VERSION_CODENAME-$key"
if [ ! -f "$root/.complete" ]; then
  echo "arm64: unpacking ${#debs[@]} packages into $root" >&2
  rm -rf "$root"
  mkdir -p "$root"
  for d in "${debs[@]}"; do dpkg -x "$d" "$root"; done
  # Links that name an absolute path would point into the machine: point them inside the folder.
  find "$root" -type l -lname '/*' | while read -r link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root$target")" "$link"
  done
  printf '%s\n' "${debs[@]##*/}" | sort > "$root/.packages"
  touch "$root/.complete"
fi
ln -sfn "$root" "$latest"
echo "$root"
