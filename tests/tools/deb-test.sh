#!/usr/bin/env bash
# Builds the Debian package (tools/make-deb.sh: dpkg-buildpackage, then lintian with no error or
# warning), checks what it declares, unpacks it with dpkg-deb -x and plays a short headless script
# with the unpacked program: it must find its resources in the unpacked tree, with the package's
# build tree gone and the XDG data folders pointing nowhere.
# Usage: deb-test.sh OUT_DIR [JOBS]
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
fail() { echo "deb test: $*"; exit 1; }

"$src/tools/make-deb.sh" "$out" "${2:-$(nproc)}"
version=$(cd "$src" && dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb="$out/sudsy_${version}_$arch.deb"
[[ -s $deb ]] || fail "no $deb"
[[ -s $out/sudsy-dbgsym_${version}_$arch.deb ]] || fail "no -dbgsym package"
[[ ! -e $out/sudsy-${version%-*} ]] || fail "the package's build tree was left"

# What a computed dependency cannot see: SDL2_mixer is opened at run time, the font is a link.
depends=$(dpkg-deb -f "$deb" Depends)
for need in libsdl2-mixer-2.0-0 fonts-comfortaa libsdl2-2.0-0; do
  [[ ", $depends," == *", $need"[,\ ]* ]] || fail "Depends lacks $need: $depends"
done
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"

root="$out/root"
rm -rf "$root" "$out/run"
dpkg-deb -x "$deb" "$root"
program="$root/usr/games/sudsy"
[[ -x $program ]] || fail "no usr/games/sudsy"
file "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file "$program")"
[[ $(readlink "$root/usr/share/sudsy/resources/host/dialog-font.ttf") == ../../../fonts/truetype/comfortaa/Comfortaa-Bold.ttf ]] ||
  fail "the dialogs' font is not a link to fonts-comfortaa's"
[[ -s $root/usr/share/sudsy/resources/host/dialog-font-OFL.txt ]] || fail "the font's licence is not beside it"
[[ $("$program" --version) == "sudsy ${version%-*}" ]] || fail "the program says $("$program" --version)"

printf 'wait 1\ntap 320 80\nwait 1\nshot menu.png\n' >"$out/play.txt"
cd "$out"
XDG_DATA_DIRS=/nonexistent SDL_AUDIODRIVER=dummy "$program" --headless --script play.txt --out run
grep -qx "\[host\] resources $root/usr/games/../share/sudsy/resources/" run/log.txt ||
  fail "the unpacked game did not use its own resources: $(grep resources run/log.txt)"
[[ -s run/menu.png ]] || fail "no screenshot"
grep -q loadAdMobBanner run/messages.jsonl || fail "the game did not reach its menu"
echo "deb test: passed"
