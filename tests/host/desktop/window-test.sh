#!/usr/bin/env bash
# The desktop game in a real window on a private Xvfb server, driven by xdotool as a player would:
# start, resize the window to a wide shape, tap the drawn buttons through the letterbox to the
# selection screen, take a screenshot with the bars visible, go on to the bath and check that taps
# on the grown-up check never reach the game, and quit with Ctrl+Q with the settings written.
# It looks at the window's picture for what a player sees: the frame the right way up and the
# grown-ups' button in its corner; and it minimises the window (under a window manager) to see
# the game stand still.
# Usage: window-test.sh SUDSY_BINARY OUT_DIR
set -euo pipefail
sudsy=$1
out=$2
for tool in Xvfb xdotool import convert openbox xprop; do
  command -v "$tool" >/dev/null || { echo "window test: $tool is missing (tools/install-deps.sh installs it)"; exit 1; }
done
rm -rf "$out"
mkdir -p "$out/home" "$out/data"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb=$!
game=
wm=
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null || true
  [[ -n $wm ]] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
# A command that fails outside the checks below would end the test with no word of why.
trap 'echo "window test: failed at line $LINENO: $BASH_COMMAND"' ERR
# Bounded polling: every tenth of a second, for at most ~20 s.
poll() {
  for _ in $(seq 1 200); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  echo "window test: timed out waiting for: $1"
  echo "--- game log:"; cat "$out/game.log"
  exit 1
}
poll '[[ -s $out/display ]]'
export DISPLAY=:$(cat "$out/display")

# Under the sanitizers, the window's system libraries (D-Bus, the GL driver) keep a little memory
# at exit that is none of the game's; the game's own leaks are the other tests' business.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" SDL_AUDIODRIVER=dummy \
  "$sudsy" --verbose --size 640x960 --music off --writable-dir "$out/data" >"$out/game.log" 2>&1 &
game=$!
poll 'grep -q "screen Policy" "$out/game.log"'
# The window may be named a little after the first screen is built.
poll 'wid=$(xdotool search --name "^Sudsy$" 2>/dev/null | head -1); [[ -n $wid ]]'

# The colour of pixel X Y of picture P as "R G B", and whether it is within 16 of R G B.
rgb() {
  convert "$1" -crop "1x1+$2+$3" +repage -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info:
}
near() {
  local r g b
  read -r r g b < <(rgb "$1" "$2" "$3")
  awk -v r="$r" -v g="$g" -v b="$b" -v R="$4" -v G="$5" -v B="$6" \
    'function d(x) { return x < 0 ? -x : x } BEGIN { exit !(d(r - R) <= 16 && d(g - G) <= 16 && d(b - B) <= 16) }'
}
# The grown-ups' button where the game says it drew it (window pixels), in picture P of a window
# W pixels wide: in the top-right corner, a finger wide, a light disc in a plum ring.
corner_drawn() {
  local x y w h fill ring
  read -r x y w h < <(grep "corner button" "$out/game.log" | tail -1 | awk '{ print $4, $5, $6, $7 }')
  ((w >= 48 && h >= 48 && x + w <= $2 && x + w >= $2 - 16 && y <= 16)) ||
    { echo "window test: the grown-ups' button is $w x $h at $x,$y, not a finger wide in the corner"; return 1; }
  fill=$(rgb "$1" $((x + w / 4)) $((y + h / 2)))
  ring=$(rgb "$1" $((x + 1)) $((y + h / 2)))
  awk -v f="$fill" -v r="$ring" 'BEGIN { split(f, a, " "); split(r, b, " ");
    exit !(a[1] >= 225 && a[2] >= 235 && a[3] >= 240 && b[1] <= 150 && b[2] <= 130) }' ||
    { echo "window test: no grown-ups' button drawn at $x,$y (fill $fill, ring $ring) in $1"; return 1; }
}

# The privacy notice at 1:1 (the window starts at the frame's 640x960): its pink title band is at
# the top and its mint OK button at the bottom, the right way up.
pink="255 143 171" mint="191 232 210"
poll 'import -window "$wid" "$out/policy.png"; near "$out/policy.png" 250 160 $pink || near "$out/policy.png" 250 800 $pink'
near "$out/policy.png" 250 160 $pink && near "$out/policy.png" 260 880 $mint ||
  { echo "window test: the game is drawn upside down ($out/policy.png)"; exit 1; }
corner_drawn "$out/policy.png" 640 || exit 1

# A wide window: the 640x960 frame is 700 px tall, with bars left and right.
W=1000 H=700
xdotool windowmove "$wid" 0 0 windowsize "$wid" $W $H
poll '[[ $(xdotool getwindowgeometry "$wid" | grep Geometry) == *"${W}x${H}"* ]]'
scale=$(awk -v w=$W -v h=$H 'BEGIN { s = w / 640; if (h / 960 < s) s = h / 960; print s }')
# Taps a point of the frame (top-left origin, frame pixels) through the letterbox.
tap() {
  read -r x y < <(awk -v s="$scale" -v w=$W -v h=$H -v fx="$1" -v fy="$2" \
    'BEGIN { printf "%d %d\n", (w - 640 * s) / 2 + fx * s, (h - 960 * s) / 2 + fy * s }')
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1 mouseup 1
}

# A tap in a bar does nothing.
xdotool mousemove --window "$wid" 20 350 mousedown 1 mouseup 1
# The notice's OK, until the menu comes (a slow machine may still be starting the screen).
poll 'tap 320 880; grep -q "screen MainMenu" "$out/game.log"'
grep -c "screen" "$out/game.log" | grep -qx 2 || { echo "window test: a tap in a bar moved the game"; exit 1; }

# Play shows three seconds after the menu; keep tapping it until the selection screen comes.
poll 'tap 128 576; grep -q "screen SelectionScene" "$out/game.log"'

# The first baby leads to the bath, where every touch the game gets is logged ("x...").
poll 'tap 160 360; grep -q "screen GamePlayScenebath" "$out/game.log"'
poll 'tap 320 480; grep -q "^x\.\.\." "$out/game.log"'
import -window "$wid" "$out/window.png"
# With the grown-up check up (the corner button), taps go to the dialog, never to the game.
touches=$(grep -c '^x\.\.\.' "$out/game.log")
xdotool mousemove --window "$wid" $((W - 30)) 30 mousedown 1 mouseup 1
# The check is up when the corner button gives way to it.
poll 'import -window "$wid" "$out/gate.png"; ! corner_drawn "$out/gate.png" $W >/dev/null'
tap 320 240  # the dialog's title
tap 40 480   # the dim frame beside the panel
xdotool key Escape
tap 320 480  # the game again
poll '[[ $(grep -c "^x\.\.\." "$out/game.log") -gt $touches ]]'
[[ $(grep -c '^x\.\.\.' "$out/game.log") == $((touches + 1)) ]] || {
  echo "window test: a tap on the grown-up check reached the game"
  exit 1
}

bar=$(convert "$out/window.png" -format '%[pixel:p{10,350}]' info:)
middle=$(convert "$out/window.png" -format '%[pixel:p{500,350}]' info:)
[[ $bar == "srgb(204,214,232)" ]] || { echo "window test: the bar is $bar, not the calm blue"; exit 1; }
[[ $middle != "$bar" ]] || { echo "window test: no game picture in the middle"; exit 1; }
corner_drawn "$out/window.png" $W || exit 1

# The fullscreen keys (the server has no window manager to make the window fill the screen).
xdotool key F11
poll 'grep -q "fullscreen on" "$out/game.log"'
xdotool key alt+Return
poll 'grep -q "fullscreen off" "$out/game.log"'

# Minimised by a window manager, the game stands still: its clock when the window comes back is
# where it was when it went.
HOME="$out/home" openbox >"$out/openbox.log" 2>&1 &
wm=$!
poll 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
xdotool windowminimize "$wid"
poll 'grep -q "window minimised" "$out/game.log"'
sleep 1.5
xdotool windowactivate "$wid"
poll 'grep -q "window restored" "$out/game.log"'
gone=$(grep "window minimised" "$out/game.log" | tail -1 | awk '{ print $NF }')
back=$(grep "window restored" "$out/game.log" | tail -1 | awk '{ print $NF }')
awk -v a="$gone" -v b="$back" 'BEGIN { exit !(b - a < 0.2) }' ||
  { echo "window test: the game ran on while minimised (game time $gone, then $back)"; exit 1; }

# Back from the window manager's minimise, the window may take a moment to get the keyboard's
# focus again: a Ctrl+Q pressed before then goes to no window, so it is pressed until one ends the game.
quit_game() {
  for _ in $(seq 1 40); do
    xdotool key ctrl+q
    sleep 0.5
    kill -0 "$game" 2>/dev/null || return 0
  done
  echo "window test: Ctrl+Q did not end the game"; echo "--- game log:"; cat "$out/game.log"; exit 1
}
quit_game
wait "$game" && status=0 || status=$?
game=
[[ $status == 0 ]] || { echo "window test: the game ended with status $status"; cat "$out/game.log"; exit 1; }
# The taps played sounds: the mixer, loaded when the first one was wanted, took them without a word.
! grep '^\[audio\]' "$out/game.log" || { echo "window test: the sound did not play"; exit 1; }
grep -q '"isMuteOnOff": true' "$out/data/settings.json" || { echo "window test: settings not written"; exit 1; }
# --verbose shows the messages both ways: the bath asked for its advert and was answered.
grep -q '^\[host\] the game sent {"calling_method_name":"loadAdMobInterstitial"' "$out/game.log" &&
  grep -q '^\[Project\] {"calling_method_name":"returnFromAD"}' "$out/game.log" ||
  { echo "window test: --verbose did not show the advert's request and answer"; exit 1; }
echo "window test: passed ($out/window.png)"
