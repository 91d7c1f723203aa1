#!/usr/bin/env bash
# Installs the built game into a temporary prefix (with DESTDIR, as packagers do), checks the
# desktop entry and the AppStream metainfo with their validators, and plays a short headless
# script with the installed program from outside the build tree: it must find its resources in
# the prefix, not in the build.
# Usage: install-test.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
DESTDIR="$out/root" cmake --install "$build" --prefix /usr/local >"$out/install.log"
prefix="$out/root/usr/local"
files=(bin/sudsy share/sudsy/resources/policy/btnOk.png share/sudsy/resources/host/dialog-font.ttf
  share/sudsy/resources/host/dialog-font-OFL.txt share/sudsy/resources/host/privacy.txt
  share/icons/hicolor/scalable/apps/org.sudsy.Sudsy.svg share/man/man6/sudsy.6 share/doc/sudsy/LICENSE)
for size in 16 24 32 48 64 128 256 512; do
  files+=("share/icons/hicolor/${size}x${size}/apps/org.sudsy.Sudsy.png")
done
for f in "${files[@]}"; do
  [[ -s $prefix/$f ]] || { echo "install test: $f is not installed"; exit 1; }
done
# The manual page names every option that --help names, and it and the metainfo's newest
# release are of the program's version.
for option in $("$prefix/bin/sudsy" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "${option//-/\\\\-}" "$prefix/share/man/man6/sudsy.6" || {
    echo "install test: the manual page does not name $option"
    exit 1
  }
done
version=$("$prefix/bin/sudsy" --version | cut -d' ' -f2)
grep -o '<release version="[^"]*"' "$prefix/share/metainfo/org.sudsy.Sudsy.metainfo.xml" | head -1 |
  grep -qx "<release version=\"$version\"" || { echo "install test: the metainfo's newest release is not $version"; exit 1; }
grep -q "^\.TH SUDSY 6 .* \"sudsy $version\"" "$prefix/share/man/man6/sudsy.6" ||
  { echo "install test: the manual page is not of sudsy $version"; exit 1; }
desktop-file-validate "$prefix/share/applications/org.sudsy.Sudsy.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.sudsy.Sudsy.metainfo.xml" >"$out/appstream.log" || {
  cat "$out/appstream.log"
  exit 1
}

printf 'wait 1\ntap 320 80\nwait 1\nshot menu.png\n' >"$out/play.txt"
cd "$out"
XDG_DATA_DIRS=/nonexistent "$prefix/bin/sudsy" --headless --script play.txt --out run
grep -q "^\[host\] resources $prefix/bin/../share/sudsy/resources/$" run/log.txt || {
  echo "install test: the installed game did not use its own resources:"
  grep resources run/log.txt
  exit 1
}
[[ -s run/menu.png ]] || { echo "install test: no screenshot"; exit 1; }
grep -q loadAdMobBanner run/messages.jsonl || { echo "install test: the game did not reach its menu"; exit 1; }
echo "install test: passed"
