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
for f in bin/sudsy share/sudsy/resources/policy/btnOk.png share/sudsy/resources/host/dialog-font.ttf \
  share/sudsy/resources/host/privacy.txt share/icons/hicolor/scalable/apps/org.sudsy.Sudsy.svg \
  share/icons/hicolor/512x512/apps/org.sudsy.Sudsy.png share/doc/sudsy/LICENSE; do
  [[ -s $prefix/$f ]] || { echo "install test: $f is not installed"; exit 1; }
done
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
