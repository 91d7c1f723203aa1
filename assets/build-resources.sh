#!/usr/bin/env bash
# Builds the game's resource folders from the sources in assets/.
#   assets/art/**/NAME.png.svg  -> OUT/NAME.png  (1x: pixels = design units)
#                               -> OUT_HD/NAME.png (2x, for tall windows)
#   assets/art/**/NAME.jpg.svg  -> the same as JPEG
#   assets/sounds/make-sounds.sh writes OUT/Sounds/
# PNG files are written again with unfiltered rows (see unfiltered below).
# Incremental: a picture is only rendered again when its source, or this script, is newer.
#   build-resources.sh OUT OUT_HD [FROM FROM_HD]
# FROM and FROM_HD: the resource folders of another build of this tree (make test's builds
# share them). Empty folders start as their copies, times kept, so only what is newer in
# assets/ than those copies is made again. Their host/ folder is not copied: each build's host
# puts its own there (the desktop's privacy notice is not the browser's), and a copy newer than
# its source would be taken for that build's own.
set -euo pipefail

SRC="$(cd "$(dirname "$0")" && pwd)"
export SCRIPT="$SRC/$(basename "$0")"
mkdir -p "$1" "$2"
OUT="$(cd "$1" && pwd)"
OUT_HD="$(cd "$2" && pwd)"
seed() { # from, to
  if [ -n "$1" ] && [ -d "$1" ] && [ "$(cd "$1" && pwd)" != "$2" ] && [ -z "$(ls -A "$2")" ]; then
    find "$1" -mindepth 1 -maxdepth 1 ! -name host -exec cp -a {} "$2/" \;
  fi
}
seed "${3:-}" "$OUT"
seed "${4:-}" "$OUT_HD"

# rsvg-convert filters each row against its neighbours (Paeth, Sub, ...), which a decoder has to
# undo pixel by pixel. Our flat art compresses as well or better with no filter, and then decodes
# in about half the time: a row is copied, not rebuilt. The same pixels and colour type (-force:
# no palette, no dropped alpha channel).
unfiltered() { # png in, png out
  local in="$1" out="$2" type
  type="$(od -An -tu1 -j25 -N1 "$in" | tr -d ' ')"
  if [ "$type" -ge 4 ]; then # grey or colour with alpha
    pngtopnm -alpha "$in" > "$out.alpha"
    pngtopnm "$in" | pnmtopng -force -nofilter -compression=9 -alpha="$out.alpha" > "$out"
    rm "$out.alpha"
  else
    pngtopnm "$in" | pnmtopng -force -nofilter -compression=9 > "$out"
  fi
}
export -f unfiltered

render() { # svg, out, zoom
  local svg="$1" out="$2" zoom="$3"
  [ "$out" -nt "$svg" ] && [ "$out" -nt "$SCRIPT" ] && return 0
  mkdir -p "$(dirname "$out")"
  case "$out" in
    *.jpg)
      rsvg-convert --zoom "$zoom" --background-color white "$svg" | pngtopnm | pnmtojpeg --quality=90 > "$out.tmp"
      ;;
    *)
      rsvg-convert --zoom "$zoom" "$svg" -o "$out.svg.png"
      unfiltered "$out.svg.png" "$out.tmp"
      rm "$out.svg.png"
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
