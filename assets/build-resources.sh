#!/usr/bin/env bash
# Builds the game's resource folders from the sources in assets/.
#   assets/art/**/NAME.png.svg  -> OUT/NAME.png  (1x: pixels = design units)
#                               -> OUT_HD/NAME.png (2x, for tall windows)
#   assets/art/**/NAME.jpg.svg  -> the same as JPEG
#   assets/sounds/make-sounds.sh writes OUT/Sounds/
# Incremental: a picture is only rendered again when its source is newer.
set -euo pipefail

SRC="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$1" "$2"
OUT="$(cd "$1" && pwd)"
OUT_HD="$(cd "$2" && pwd)"

render() { # svg, out, zoom
  local svg="$1" out="$2" zoom="$3"
  [ "$out" -nt "$svg" ] && return 0
  mkdir -p "$(dirname "$out")"
  case "$out" in
    *.jpg)
      rsvg-convert --zoom "$zoom" --background-color white "$svg" | pngtopnm | pnmtojpeg --quality=90 > "$out.tmp"
      ;;
    *)
      rsvg-convert --zoom "$zoom" "$svg" -o "$out.tmp"
      ;;
  esac
  mv "$out.tmp" "$out"
}
export -f render

cd "$SRC/art"
# Pictures render in parallel; each rsvg-convert call is independent.
find . -name '*.svg' -print0 | sed -z 's|^\./||' |
  xargs -0 -P "$(nproc)" -I{} bash -c '
    rel="{}"; name="${rel%.svg}"
    render "$rel" "'"$OUT"'/$name" 1
    render "$rel" "'"$OUT_HD"'/$name" 2
  '

"$SRC/sounds/make-sounds.sh" "$OUT/Sounds"
