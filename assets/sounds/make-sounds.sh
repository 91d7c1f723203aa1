#!/usr/bin/env bash
# Makes every sound the game plays, from nothing but sox, lame and espeak-ng.
#   make-sounds.sh OUT_DIR   ->  OUT_DIR/*.mp3, OUT_DIR/compliments/sound1..12.mp3
# Runs on every build: a file is only made again when it is missing or older
# than this script, and an up-to-date set returns at once.
set -euo pipefail

OUT="${1:?usage: make-sounds.sh OUT_DIR}"
SELF="${BASH_SOURCE[0]}"

COMPLIMENTS=("Beautiful!" "So pretty!" "Lovely!" "Wow!" "Gorgeous!" "Looking good!"
  "Super cute!" "Amazing!" "Fantastic!" "Wonderful!" "So stylish!" "Perfect!")

FILES=(In_game_bg Selection Click click Completion rub rub1 shampoo shower oouch oyeahh)
for i in "${!COMPLIMENTS[@]}"; do FILES+=("compliments/sound$((i + 1))"); done

stale() { [ ! "$OUT/$1.mp3" -nt "$SELF" ]; }
any() { local f; for f in "$@"; do stale "$f" && return 0; done; return 1; }

any "${FILES[@]}" || exit 0

mkdir -p "$OUT/compliments"
WORK="$(mktemp -d)"
pids=()
# On any exit, stop the makers still running and drop half-written files.
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
  rm -f "$OUT"/*.part."$$" "$OUT"/compliments/*.part."$$"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs a maker in the background. Told to stop, it first lets its current
# sox or lame call end, so nothing is left writing once cleanup has run.
spawn() {
  ( trap 'exit 143' TERM; "$@" ) &
  pids+=($!)
}

RATE=44100
# -R keeps the noise generators repeatable, so a rebuild gives the same files;
# -V1 keeps the build log quiet unless something fails.
SOX=(sox -R -V1)
RAW=(-t raw -r "$RATE" -c 1 -b 16 -e signed)

# Normalises a wav to a peak level, fades its very end so it never stops on a
# click, and encodes it; the mv makes the finished MP3 appear at once. The end
# fade lives here, in a pass of its own, because sox misjudges the length
# after reverb.
finish() { # name, wav, [end fade in s], [peak in dB]
  local dest="$OUT/$1.mp3" norm="$WORK/${1//\//_}.norm.wav"
  "${SOX[@]}" "$2" -r "$RATE" -c 1 "$norm" gain -n "${4:--3}" fade 0 -0 "${3:-0.005}"
  lame --quiet --noreplaygain -V 6 "$norm" "$dest.part.$$"
  mv -f "$dest.part.$$" "$dest"
}

# --- background tune -------------------------------------------------------
# 120 bpm in C major, 16 bars of eighth-note steps (0.25 s = 11025 samples
# exactly), so the 32 s loop closes on a bar line in the same key and tempo.
STEP=0.25

# Writes one voice as raw samples: each "NOTE:STEPS" (or "r:STEPS") is
# synthesised to exactly its length and ends in a fade, so notes join cleanly.
voice() { # kind, out.raw, notes...
  local kind="$1" out="$2" n note steps len
  shift 2
  : >"$out"
  for n in "$@"; do
    note="${n%%:*}" steps="${n##*:}"
    len="$(awk -v s="$steps" -v t="$STEP" 'BEGIN { printf "%.4f", s * t }')"
    if [ "$note" = r ]; then
      "${SOX[@]}" -n "${RAW[@]}" - trim 0 "$len" >>"$out"
      continue
    fi
    case "$kind" in
      pluck) # soft plucked melody; the lowpass takes the edge off the attack
        "${SOX[@]}" -n "${RAW[@]}" - synth "$len" pluck "$note" \
          lowpass 3500 fade h 0.004 "$len" 0.06 >>"$out" ;;
      bass) # round bass: a sine with a little triangle for body
        "${SOX[@]}" -n "${RAW[@]}" - synth "$len" sine "$note" synth "$len" triangle mix "$note" \
          vol 0.5 fade h 0.01 "$len" 0.2 >>"$out" ;;
      bell) # quiet chime: a sine plus its twelfth, dying away quickly
        "${SOX[@]}" -n "${RAW[@]}" - synth "$len" sine "$note" synth "$len" sine mix "%$((${note#%} + 19))" \
          vol 0.5 fade l 0.003 "$len" "$(awk -v l="$len" 'BEGIN { print l - 0.003 }')" >>"$out" ;;
    esac
  done
}

make_music() {
  local m="$WORK/melody.raw" b="$WORK/bass.raw" c="$WORK/bell.raw"
  voice pluck "$m" \
    E5:2 G5:2 E5:2 C5:2 D5:2 G5:2 B4:2 D5:2 C5:2 E5:2 A5:3 G5:1 F5:2 A5:2 F5:2 C5:2 \
    E5:1 F5:1 G5:2 G5:2 E5:2 D5:1 E5:1 F5:2 D5:2 B4:2 A5:2 F5:2 G5:2 D5:2 C5:4 r:2 G4:2 \
    A5:2 A5:2 G5:2 F5:2 E5:2 G5:2 C6:4 B5:2 G5:2 D5:2 G5:2 A5:2 E5:2 C5:4 \
    F5:2 A5:2 C6:2 A5:2 G5:2 E5:2 C5:2 E5:2 D5:2 E5:1 F5:1 G5:2 B4:2 C5:4 r:4
  # Root and fifth on every beat, one chord a bar (two in bar 7).
  local chords=(C G A F C G FG C F C G A F C G C) bars=() ch
  declare -A root=([C]=C3 [G]=G2 [A]=A2 [F]=F2) fifth=([C]=G2 [G]=D3 [A]=E3 [F]=C3)
  for ch in "${chords[@]}"; do
    if [ "$ch" = FG ]; then
      bars+=(F2:2 C3:2 G2:2 D3:2)
    else
      bars+=("${root[$ch]}:2" "${fifth[$ch]}:2" "${root[$ch]}:2" "${fifth[$ch]}:2")
    fi
  done
  voice bass "$b" "${bars[@]}"
  # A chime on the chord's root every second bar, written as semitones from A4.
  declare -A semis=([C]=15 [G]=10 [A]=12 [F]=8)
  local chimes=() i
  for ((i = 0; i < 16; i += 2)); do
    ch="${chords[i]}"
    chimes+=("%${semis[${ch:0:1}]}:8" r:8)
  done
  voice bell "$c" "${chimes[@]}"
  "${SOX[@]}" -m -v 0.9 "${RAW[@]}" "$m" -v 0.55 "${RAW[@]}" "$b" -v 0.25 "${RAW[@]}" "$c" \
    "$WORK/music.wav" fade t 0.005 -0 0.005
  # The tune plays under every effect and voice, so it sits a little lower.
  finish In_game_bg "$WORK/music.wav" 0.005 -8
}

# --- effects ----------------------------------------------------------------
make_selection() { # friendly rising blip with a soft overtone
  "${SOX[@]}" -n -r "$RATE" -c 1 "$WORK/sel.wav" synth 0.14 sine 520:1320 synth 0.14 sine mix 1040:2640 \
    vol 0.6 fade q 0.004 0.14 0.09
  finish Selection "$WORK/sel.wav"
}

make_click_photo() { # bright, camera-like tick
  "${SOX[@]}" -n -r "$RATE" -c 1 "$WORK/Click.wav" synth 0.035 whitenoise synth 0.035 square mix 2200 \
    highpass 1200 fade l 0 0.035 0.033
  finish Click "$WORK/Click.wav"
}

make_click_button() { # lower, woody knock
  "${SOX[@]}" -n -r "$RATE" -c 1 "$WORK/click.wav" synth 0.07 sine 950:480 synth 0.07 pinknoise mix \
    lowpass 3000 fade l 0 0.07 0.066
  finish click "$WORK/click.wav"
}

make_completion() { # rising C major arpeggio, then the chord rings out
  local notes=(C5 E5 G5) n i=0 parts=()
  for n in "${notes[@]}"; do
    "${SOX[@]}" -n -r "$RATE" -c 1 "$WORK/fan$i.wav" synth 0.16 pluck "$n" synth 0.16 square mix "$n" \
      lowpass 4000 fade h 0.003 0.16 0.03
    parts+=("$WORK/fan$i.wav")
    i=$((i + 1))
  done
  # A held chord: four plucks mixed, each with a gentle tremolo for shimmer.
  for n in C5 E5 G5 C6; do
    "${SOX[@]}" -n -r "$RATE" -c 1 "$WORK/ch$n.wav" synth 1.6 pluck "$n" synth 1.6 sine mix "$n" \
      tremolo 6 20 lowpass 4500 fade h 0.003 1.6 1.1
  done
  "${SOX[@]}" -m "$WORK"/chC5.wav "$WORK"/chE5.wav "$WORK"/chG5.wav "$WORK"/chC6.wav "$WORK/chord.wav"
  "${SOX[@]}" "${parts[@]}" "$WORK/chord.wav" "$WORK/fanfare.wav" reverb 30 50 40
  finish Completion "$WORK/fanfare.wav" 0.1
}

make_rubs() { # two soft swishes: band-limited noise swept by a slow tremolo
  if stale rub; then
    "${SOX[@]}" -n -r "$RATE" -c 1 "$WORK/rub.wav" synth 0.6 pinknoise \
      sinc 900-4000 tremolo 5 80 fade h 0.08 0.6 0.2
    finish rub "$WORK/rub.wav"
  fi
  if stale rub1; then
    "${SOX[@]}" -n -r "$RATE" -c 1 "$WORK/rub1.wav" synth 0.45 brownnoise \
      sinc 400-2200 tremolo 7 70 fade q 0.05 0.45 0.15
    finish rub1 "$WORK/rub1.wav"
  fi
}

make_shampoo() { # wet squirt: a falling bloop over a burst of hiss
  "${SOX[@]}" -n -r "$RATE" -c 1 "$WORK/squirt.wav" synth 0.4 pinknoise synth 0.4 sine mix 1200:250 \
    sinc 200-5000 tremolo 18 40 fade q 0.01 0.4 0.25
  finish shampoo "$WORK/squirt.wav"
}

make_shower() { # running water: hiss with a slow waver, easing in and out
  "${SOX[@]}" -n -r "$RATE" -c 1 "$WORK/shower.wav" synth 4 whitenoise synth 4 pinknoise mix \
    sinc 500-9000 tremolo 0.7 15 vol 0.7 fade q 0.3 4 1.0
  finish shower "$WORK/shower.wav"
}

# --- voices -----------------------------------------------------------------
speak() { # name, espeak voice, espeak pitch, sox cents up, speed, text
  local wav="$WORK/${1//\//_}.voice.wav"
  espeak-ng -v "$2" -p "$3" -s "$5" -w "$wav.raw.wav" "$6"
  # Trim espeak's silence at both ends, lift the pitch and add a touch of
  # room, with a little space after the word for its echo to die away.
  "${SOX[@]}" "$wav.raw.wav" "$wav.trim.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
  "${SOX[@]}" "$wav.trim.wav" -r "$RATE" "$wav" pitch "$4" rate "$RATE" \
    highpass 120 pad 0 0.15 reverb 15 40 20
  finish "$1" "$wav" 0.05
}

make_voices() {
  if stale oouch; then speak oouch en-us+f4 99 500 170 "Ouch!"; fi
  if stale oyeahh; then speak oyeahh en-us+f4 90 400 140 "Oh yeah!"; fi
}

make_compliments() {
  local i
  for i in "${!COMPLIMENTS[@]}"; do
    stale "compliments/sound$((i + 1))" || continue
    speak "compliments/sound$((i + 1))" en-us+f2 70 250 150 "${COMPLIMENTS[$i]}"
  done
}

# --- run --------------------------------------------------------------------
any In_game_bg && spawn make_music
any Selection && spawn make_selection
any Click && spawn make_click_photo
any click && spawn make_click_button
any Completion && spawn make_completion
any rub rub1 && spawn make_rubs
any shampoo && spawn make_shampoo
any shower && spawn make_shower
any oouch oyeahh && spawn make_voices
any "${FILES[@]:11}" && spawn make_compliments

failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
pids=()
if [ "$failed" -ne 0 ]; then
  echo "make-sounds.sh: some sounds could not be made" >&2
  exit 1
fi
