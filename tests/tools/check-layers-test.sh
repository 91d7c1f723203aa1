#!/usr/bin/env bash
# The layering check passes on the tree and fails, naming file and line, on each kind of broken
# arrow planted into a copy of it. Then the build's own wall: a module's include path does not
# even find a header of a module above it.
# Usage: check-layers-test.sh SOURCE_DIR ENGINE_INCLUDE_ROOT CXX
set -uo pipefail
src=$1 includes=$2 cxx=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/jni"
  cp -r "$src/engine" "$src/game" "$src/host" "$work/tree/"
  cp "$src/jni/NativeEntries.h" "$work/tree/jni/"
}

copy
bash "$src/tools/check-layers.sh" "$work/tree" > "$work/out" 2>&1 || fail "the tree itself: $(cat "$work/out")"

# file | line to append | what the report must name
plants=(
  'engine/render/Renderer.cpp|#include "engine/scene/Node.h"|engine/render/Renderer.cpp:[0-9]+: engine/render may not include engine/scene'
  'engine/base/Log.h|#include "engine/platform/FileUtils.h"|engine/base/Log.h:[0-9]+: engine/base may not include engine/platform'
  'engine/audio/AudioEngine.cpp|#include "engine/render/Texture.h"|engine/audio/AudioEngine.cpp:[0-9]+: engine/audio may not include engine/render'
  'game/Music.cpp|#include <SDL2/SDL.h>|game/Music.cpp:[0-9]+: the game may not include platform headers'
  'game/Utils.h|#include <GLES2/gl2.h>|game/Utils.h:[0-9]+: the game may not include platform headers'
  'host/headless/HeadlessHost.cpp|#include "engine/app/Director.h"|host/headless/HeadlessHost.cpp:[0-9]+: a host reaches the game only through'
  'host/common/HostPolicy.cpp|#include "game/MainMenu.h"|host/common/HostPolicy.cpp:[0-9]+: a host reaches the game only through'
)
for plant in "${plants[@]}"; do
  IFS='|' read -r file line expect <<< "$plant"
  copy
  echo "$line" >> "$work/tree/$file"
  if bash "$src/tools/check-layers.sh" "$work/tree" > "$work/out" 2>&1; then
    fail "no report for $line in $file"
  elif ! grep -Eq "$expect" "$work/out"; then
    fail "the report for $line in $file does not name it: $(cat "$work/out")"
  fi
done

# The compile-level wall.
echo '#include "engine/render/Renderer.h"' | "$cxx" -std=c++20 -fsyntax-only -I "$includes/render" -x c++ - \
  > "$work/out" 2>&1 || fail "render cannot include its own header: $(cat "$work/out")"
if echo '#include "engine/scene/Node.h"' | "$cxx" -std=c++20 -fsyntax-only -I "$includes/render" -x c++ - \
  > /dev/null 2>&1; then
  fail "render's include path finds a scene header"
fi

if [[ $failures == 0 ]]; then
  echo "check-layers: every planted arrow was caught"
  exit 0
fi
exit 1
