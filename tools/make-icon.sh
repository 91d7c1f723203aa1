#!/usr/bin/env bash
# Makes the game's icon from its art: the first baby of the selection screen on a rounded pastel
# tile, as an SVG and as PNGs of the sizes desktops ask for.
# Usage: make-icon.sh BABY_SVG OUT_DIR
set -euo pipefail
baby=$1
out=$2
mkdir -p "$out"
# The baby's own size gives way to a place on the tile.
inner=$(sed -e 's/<?xml[^>]*?>//' -e 's/<svg \([^>]*\) width="[0-9.]*" height="[0-9.]*"/<svg \1 x="76" y="40" width="360" height="440"/' "$baby")
cat > "$out/sudsy.svg.tmp" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
<rect x="16" y="16" width="480" height="480" rx="110" fill="#d6e6fb" stroke="#5b4661" stroke-width="16"/>
$inner
</svg>
SVG
mv "$out/sudsy.svg.tmp" "$out/sudsy.svg"
for size in 16 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" "$out/sudsy.svg" -o "$out/sudsy-$size.png"
done
