#!/usr/bin/env bash
# Checks the include arrows between the layers, over the tree at $1 (default: this repository):
# - an engine module includes only itself and the modules engine/modules.txt lets it use;
# - the game (game/) includes no SDL, GL or EGL header;
# - a host (host/) reaches the game only through the native entries, apart from the few
#   platform services listed below.
# Prints each broken arrow as file:line and exits 1 when there is one.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# What a host may include besides its own folder and jni/NativeEntries.h, each with its reason.
host_allowed=(
  "engine/base/Log.h"             # the host routes the platform log to its terminal or log file
  "engine/platform/FileUtils.h"   # the host says where the resources and the writable folder are
  "engine/platform/MessageBox.h"  # the host shows the game's message boxes in its own way
  "engine/platform/Language.h"    # the host picks the language of the words grown-ups read
  "engine/platform/AtomicFile.h"  # the desktop moves an earlier version's settings file, and the gallery copy syncs as the game's own files do
  "engine/audio/"                 # the host picks the audio device: SDL_mixer, none, or a recorder
)

status=0
broken() {
  echo "$1: $2" >&2
  status=1
}

declare -A allowed
while IFS= read -r line; do
  [[ $line =~ ^([a-z]+):(.*)$ ]] || continue
  allowed[${BASH_REMATCH[1]}]="${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
done < engine/modules.txt

# Engine modules.
for dir in engine/*/; do
  module=$(basename "$dir")
  if [[ -z ${allowed[$module]+x} ]]; then
    broken "$dir" "module '$module' is not listed in engine/modules.txt"
    continue
  fi
  while IFS=: read -r file num text; do
    [[ $text =~ \#include\ \"engine/([a-z]+)/ ]] || continue
    used=${BASH_REMATCH[1]}
    if [[ " ${allowed[$module]} " != *" $used "* ]]; then
      broken "$file:$num" "engine/$module may not include engine/$used (it may use:${allowed[$module]#"$module"})"
    fi
  done < <(grep -n '#include' "$dir"*.h "$dir"*.cpp 2>/dev/null || true)
done

# The game draws and plays sound only through the engine.
while IFS=: read -r file num text; do
  broken "$file:$num" "the game may not include platform headers: $text"
done < <(grep -nE '#include *[<"](SDL|SDL2/|GLES|GLES2/|EGL/|GL/)' game/*.h game/*.cpp 2>/dev/null || true)

# Hosts.
while IFS=: read -r file num text; do
  [[ $text =~ \#include\ \"([^\"]+)\" ]] || continue
  inc=${BASH_REMATCH[1]}
  [[ $inc == host/* || $inc == jni/NativeEntries.h ]] && continue
  ok=0
  for a in "${host_allowed[@]}"; do
    [[ $inc == "$a" || ($a == */ && $inc == "$a"*) ]] && ok=1
  done
  [[ $ok == 1 ]] || broken "$file:$num" "a host reaches the game only through jni/NativeEntries.h, not $inc"
done < <(grep -rn --include='*.h' --include='*.cpp' '#include "' host 2>/dev/null || true)

if [[ $status == 0 ]]; then
  echo "layers: every include arrow points down"
fi
exit $status
