#!/usr/bin/env bash
# The web app's icons, made from the game's own art: the first baby of the selection screen on a
# soft rounded square (icon-N.png) and on a full square with room to be cut round (maskable-N.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w 560 "$root/assets/art/Selection/char1.png.svg" -o "$tmp/baby.png"
baby=$(base64 -w0 "$tmp/baby.png")
# The baby is 280x360: 560x720 here, fitted into a 1024 square with a margin.
icon() {  # corner radius, baby height, file
  local h=$2 w
  w=$((h * 280 / 360))
  cat > "$tmp/icon.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024" viewBox="0 0 1024 1024">
  <rect width="1024" height="1024" rx="$1" fill="#bfe6f5"/>
  <circle cx="512" cy="540" r="380" fill="#fff4e6"/>
  <image x="$(((1024 - w) / 2))" y="$(((1024 - h) / 2 + 30))" width="$w" height="$h" href="data:image/png;base64,$baby"/>
</svg>
SVG
  for size in 192 512; do
    rsvg-convert -w $size -h $size "$tmp/icon.svg" -o "$out/$3-$size.png"
  done
}
icon 200 760 icon
icon 0 560 maskable
