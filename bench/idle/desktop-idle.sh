#!/usr/bin/env bash
# CPU seconds a second the desktop game spends on its idle main menu, in a real window on a
# private Xvfb server: start, tap the privacy notice's OK, wait for the menu, then read the
# process's CPU time over SECONDS. Prints "idle-cpu-per-second X".
# Usage: desktop-idle.sh SUDSY_BINARY [SIZE] [SECONDS]
set -euo pipefail
sudsy=$1
size=${2:-640x960}
seconds=${3:-10}
out=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x2048x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb=$!
game=
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT
poll() {
  for _ in $(seq 1 200); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  echo "desktop-idle: timed out waiting for: $1" >&2
  exit 1
}
poll '[[ -s $out/display ]]'
export DISPLAY=:$(cat "$out/display")
mkdir -p "$out/home" "$out/data"
HOME="$out/home" SDL_AUDIODRIVER=dummy "$sudsy" --verbose --size "$size" --music off --sounds off \
  --writable-dir "$out/data" >"$out/game.log" 2>&1 &
game=$!
poll 'grep -q "screen Policy" "$out/game.log"'
wid=$(xdotool search --name '^Sudsy$' | head -1)
read -r ww wh < <(xdotool getwindowgeometry "$wid" | awk '/Geometry/ { split($2, g, "x"); print g[1], g[2] }')
# The notice's OK button: the middle of the frame, 80 of 960 units from its bottom.
for _ in $(seq 1 50); do
  xdotool mousemove --window "$wid" $((ww / 2)) $((wh - wh * 80 / 960)) mousedown 1 mouseup 1
  sleep 0.2
  grep -q "screen MainMenu" "$out/game.log" && break
done
grep -q "screen MainMenu" "$out/game.log" || { echo "desktop-idle: the menu never came" >&2; exit 1; }
sleep 4  # the menu's entrance is over
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "idle-cpu-per-second %.3f\n", (b - a) / hz / s }'
