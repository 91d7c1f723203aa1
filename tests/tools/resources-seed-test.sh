#!/usr/bin/env bash
# A build that starts its resource folders from another build's (make test's later builds, the
# browser's among them) takes that build's pictures and sounds but not its host's own files: the
# desktop's privacy notice must not stand in for the browser's.
# Usage: resources-seed-test.sh SOURCE_DIR BUILD_DIR OUT_DIR
set -euo pipefail
src=$1
build=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
fail() { echo "resources seed test: $*"; exit 1; }
# The other build: its folders as they are, with a host file of its own newer than any source.
cp -a "$build/resources" "$out/from"
cp -a "$build/resources-hd" "$out/from-hd"
mkdir -p "$out/from/host"
echo "the other host's notice" >"$out/from/host/privacy.txt"
bash "$src/assets/build-resources.sh" "$out/to" "$out/to-hd" "$out/from" "$out/from-hd" >"$out/log.txt" 2>&1 ||
  { cat "$out/log.txt"; fail "the build of the resources failed"; }
[[ ! -e $out/to/host ]] || fail "the other build's host folder was copied: $(ls "$out/to/host")"
cmp -s "$build/resources/policy/btnOk.png" "$out/to/policy/btnOk.png" || fail "a picture was not taken from the other build"
cmp -s "$build/resources-hd/policy/btnOk.png" "$out/to-hd/policy/btnOk.png" || fail "a 2x picture was not taken from the other build"
echo "resources seed test: passed"
