#!/usr/bin/env bash
# F11 and Alt+Enter in a real window on a private Xvfb server, once with no window manager (a bare
# X server, where nobody acts on SDL's fullscreen request) and once under openbox: each toggle must
# give a window of the screen's size, or the old size back, that shows the game's frame letterboxed
# to it, not the bar colour; so must a start with --fullscreen. Also: the window's class is the
# desktop entry's name.
# Usage: fullscreen-test.sh SUDSY_BINARY OUT_DIR
set -euo pipefail
sudsy=$1
out=$2
for tool in Xvfb xdotool xprop xwininfo import convert openbox; do
  command -v "$tool" >/dev/null || { echo "fullscreen test: $tool is missing (tools/install-deps.sh installs it)"; exit 1; }
done
rm -rf "$out"
mkdir -p "$out"
SW=1280 SH=1024
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
# A command that fails outside the checks below would end the test with no word of why.
trap 'echo "fullscreen test: failed at line $LINENO: $BASH_COMMAND"' ERR
fail() { echo "fullscreen test ($mode): $*"; echo "--- game log:"; cat "$dir/game.log"; exit 1; }
poll() {
  for _ in $(seq 1 200); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for: $1"
}
size() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }
# How wide and tall the picture is in a screenshot of the whole screen: the run of pixels that are
# not bar colour across the window's middle row and down its middle column, as "W H" (the corner
# button sits in a bar, away from both). The bars are DialogPainter's kBars.
picture() { # name
  import -window root "$dir/$1.png"
  local bar='rgb(204,214,232)' row col
  row=$(convert "$dir/$1.png" -crop "${ww}x1+${wx}+$((wy + wh / 2))" +repage -bordercolor "$bar" -border 1 \
    -fuzz 4% -trim -format '%w' info:)
  col=$(convert "$dir/$1.png" -crop "1x${wh}+$((wx + ww / 2))+${wy}" +repage -bordercolor "$bar" -border 1 \
    -fuzz 4% -trim -format '%h' info:)
  echo "$row $col"
}
# Whether the window shows the letterboxed 640x960 frame (two pixels of slack for rounding).
frame_shown() { # name
  read -r ww wh wx wy < <(xwininfo -id "$wid" |
    awk -F: '/Width/{w=$2}/Height/{h=$2}/Absolute upper-left X/{x=$2}/Absolute upper-left Y/{y=$2}END{print w, h, x, y}')
  read -r fw fh < <(awk -v w="$ww" -v h="$wh" 'BEGIN { s = w / 640; if (h / 960 < s) s = h / 960; printf "%d %d\n", 640 * s, 960 * s }')
  read -r gw gh < <(picture "$1")
  ((gw >= fw - 2 && gw <= fw + 2 && gh >= fh - 2 && gh <= fh + 2))
}
# The frame must show within a few seconds of a change: on a loaded machine the game may take
# several frames to draw at the new size, so look again until it does.
expect() { # name
  for _ in $(seq 1 40); do
    if frame_shown "$1"; then return 0; fi
    sleep 0.25
  done
  fail "$1: the picture in the ${ww}x${wh} window is ${gw}x${gh}, not the ${fw}x${fh} frame (see $dir/$1.png)"
}

start() { # dir, options...
  local d=$1
  shift
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 HOME="$d/home" SDL_AUDIODRIVER=dummy \
    "$sudsy" --verbose --size 640x960 --music off --writable-dir "$d/data" "$@" >"$d/game.log" 2>&1 &
  game=$!
  pids+=($game)
  poll 'grep -q "screen Policy" "$d/game.log"'
  # The window may be mapped and named a little after the first screen is built, and a search
  # fails when another window goes away while it looks (openbox makes and drops some at start).
  poll 'wid=$(xdotool search --name "^Sudsy$" 2>/dev/null | head -1); [[ -n $wid ]]'
}

for mode in bare openbox; do
  dir="$out/$mode"
  mkdir -p "$dir/home"
  Xvfb -displayfd 3 -screen 0 ${SW}x${SH}x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  pids+=($!)
  : >"$dir/game.log"
  poll '[[ -s $dir/display ]]'
  export DISPLAY=:$(cat "$dir/display")
  if [[ $mode == openbox ]]; then
    HOME="$dir/home" openbox --sm-disable >"$dir/wm.log" 2>&1 &
    pids+=($!)
    poll 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
  fi
  start "$dir"
  xprop -id "$wid" WM_CLASS | grep -q '= "org.sudsy.Sudsy", "org.sudsy.Sudsy"$' ||
    fail "the window's class is not the desktop entry's name: $(xprop -id "$wid" WM_CLASS)"
  poll 'windowed=$(size); [[ -n $windowed ]]'
  expect windowed
  n=0
  for keys in F11 F11 alt+Return alt+Return; do
    n=$((n + 1))
    xdotool key --window "$wid" "$keys"
    if (( n % 2 )); then
      poll '[[ $(size) == ${SW}x${SH} ]]'
    else
      poll '[[ $(size) == "$windowed" ]]'
    fi
    expect "$n-$keys"
  done
  grep -c "fullscreen on" "$dir/game.log" | grep -qx 2 || fail "not two changes to fullscreen logged"
  # Fullscreen from the start.
  kill "$game"
  wait "$game" || true
  start "$dir" --fullscreen
  poll '[[ $(size) == ${SW}x${SH} ]]'
  expect started-fullscreen
  cleanup
  pids=()
done
echo "fullscreen test: passed"
