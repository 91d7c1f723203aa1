#!/usr/bin/env bash
# Builds the browser version into build-web/site/: the page, the script, the wasm module, the
# packed resources, the manifest with its icons and the service worker, and a gzip and a brotli
# twin of every file that compresses (for servers that send them as they are).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build-web}
jobs=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten finds its optimiser's modules here

prefix=$("$root/tools/web/build-libs.sh")
emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DSUDSY_WEB_PREFIX="$prefix" > /dev/null
cmake --build "$out" -j "$jobs" --target sudsy-web

site="$out/site"
rm -rf "$site"
mkdir -p "$site/icons"
cp "$out/host/sudsy.js" "$out/host/sudsy.wasm" "$site/"
cp "$root"/host/web/site/* "$site/"
"$root/tools/web/make-icons.sh" "$site/icons"

# The pictures as the page fetches them: the 2x PNGs deflated again by libdeflate's strongest
# level and every JPEG's Huffman tables made to fit it (jpegtran): the same pixels in fewer bytes.
# Each PNG's result (half a CPU minute for the 2x set) is kept under its source's checksum and
# reused by later builds.
packed="$out/resources-packed"
picture_cache=${SUDSY_WEB_CACHE:-$HOME/.cache/sudsy/web}/pictures
mkdir -p "$picture_cache"
repack() {  # folder, set (1x or hd), file
  local from="$1/$3" to="$packed/$2/$3" key
  [ "$to" -nt "$from" ] && return 0
  mkdir -p "$(dirname "$to")"
  case "$3" in
    *.jpg) jpegtran -copy none -optimize "$from" > "$to.tmp" && mv "$to.tmp" "$to" ;;
    *.png)
      if [ "$2" = hd ]; then
        key="$picture_cache/$(sha256sum < "$from" | cut -c1-32)-libdeflate12.png"
        [ -f "$key" ] || python3 "$root/tools/web/repack-png.py" "$from" "$key"
        cp "$key" "$to"
      else
        cp "$from" "$to"
      fi ;;
    *) cp "$from" "$to" ;;
  esac
}
export -f repack
export root packed picture_cache
for set in 1x hd; do
  folder="$out/resources"; [ $set = hd ] && folder="$out/resources-hd"
  (cd "$folder" && find . -type f | sed 's|^\./||') | tr '\n' '\0' |
    xargs -0 -P "$jobs" -I{} bash -c 'repack "$1" "$2" "$3"' _ "$folder" $set {}
done

# The resources in packages (tools/web/packages.py), each a .data file and the script that unpacks
# it. Before the game starts: the dialogs' font, notice and words (start) and the first screen's
# pictures of one set (first, first-hd); after its first frame, in play order: the sounds (later)
# with the menu's pictures (menu, menu-hd), then a package per later screen and set.
stage="$out/site-stage"
rm -rf "$stage"
put() {  # package, folder, file
  mkdir -p "$stage/$1/$(dirname "$3")"
  ln "$2/$3" "$stage/$1/$3"
}
python3 "$root/tools/web/packages.py" "$out/resources" "$out/resources-hd" > "$out/packages.txt"
while read -r part f; do
  put "$part" "$packed/1x" "$f"
  if [ -f "$out/resources-hd/$f" ]; then put "${part}-hd" "$packed/hd" "$f"; fi
done < "$out/packages.txt"
pack() {  # package, folder in the game's file system
  (cd "$site" && python3 /usr/share/emscripten/tools/file_packager.py "sudsy-$1.data" \
    --preload "$stage/$1@$2" --js-output="sudsy-$1.js" 2>&1 | grep -v FORCE_FILESYSTEM || true)
}
pack start /resources
pack later /resources
screens=$(python3 "$root/tools/web/packages.py" --screens)
for part in first $(python3 -c 'import json, sys; print(" ".join(p for _, p in json.loads(sys.argv[1])))' "$screens"); do
  pack "$part" /resources
  pack "$part-hd" /resources-hd
done
rm -rf "$stage"
sed -i "s|@SCREENS@|$screens|" "$site/page.js" "$site/sw.js"

# The service worker's cache is named after what it caches, so a new build replaces the old one.
version=$(cat "$site"/*.js "$site"/*.html "$site"/*.css "$site"/*.wasm "$site"/*.data | sha256sum | cut -c1-16)
sed -i "s/@SITE_VERSION@/$version/" "$site/sw.js" "$site/page.js"

# Twins that save at least a hundredth (a package of pictures saves 2-5 % with brotli); a server
# picks the one the browser accepts.
find "$site" -type f | while read -r f; do
  size=$(stat -c %s "$f")
  gzip -9 -n -c "$f" > "$f.gz"
  [ $(($(stat -c %s "$f.gz") * 100)) -lt $((size * 99)) ] || rm "$f.gz"
  if command -v brotli > /dev/null; then
    brotli -q 11 -f -o "$f.br" "$f"
    [ $(($(stat -c %s "$f.br") * 100)) -lt $((size * 99)) ] || rm "$f.br"
  fi
done
echo "web: the site is in $site"
