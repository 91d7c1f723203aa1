#!/usr/bin/env bash
# What ships names no folder of the build: each program or library, stripped as a package or an
# app's packager strips it, holds neither the source nor the build folder's path; and the program
# copied out of the build finds no art (it would, had it kept a way back into the build).
# Usage: no-build-paths.sh SOURCE_DIR BUILD_DIR STRIP PROGRAM LIBRARY...
# ($SUDSY_TEST_RUNNER, when set, runs the copied program: an emulator for another processor.)
set -euo pipefail
src=$(cd "$1" && pwd -P)
build=$(cd "$2" && pwd -P)
strip=$3
program=$4
shift 3
work=$(mktemp -d "${TMPDIR:-/tmp}/sudsy-paths-XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
for file in "$@"; do
  copy="$work/$(basename "$file")"
  cp "$file" "$copy"
  "$strip" --strip-debug "$copy"
  for dir in "$src" "$build"; do
    found=$(strings -a "$copy" | grep -F "$dir" || true)
    if [ -n "$found" ]; then
      echo "no-build-paths: $(basename "$file") names $dir:"
      echo "$found" | head -n 5
      status=1
    fi
  done
done

mkdir -p "$work/elsewhere"
cp "$program" "$work/elsewhere/sudsy"
printf 'wait 1\n' > "$work/play.txt"
runner=()
[ -n "${SUDSY_TEST_RUNNER:-}" ] && runner=("$SUDSY_TEST_RUNNER")
set +e
XDG_DATA_DIRS="$work/no-data" "${runner[@]}" "$work/elsewhere/sudsy" --headless --script "$work/play.txt" \
  --out "$work/out" > "$work/stdout.txt" 2> "$work/stderr.txt"
ran=$?
set -e
if [ "$ran" != 1 ] || ! grep -q "the game's pictures and sounds are not in any of" "$work/stderr.txt"; then
  echo "no-build-paths: the program copied out of the build ran (status $ran) instead of saying it has no art:"
  cat "$work/stderr.txt"
  grep -h resources "$work/out/log.txt" 2> /dev/null || true
  status=1
fi
if grep -qF "$build" "$work/stderr.txt"; then
  echo "no-build-paths: the copied program looked into the build:"
  cat "$work/stderr.txt"
  status=1
fi
[ $status = 0 ] && echo "no-build-paths: passed"
exit $status
