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

# The resources in packages, each a .data file and the script that unpacks it. Before the game
# starts: the dialogs' font, notice and words (start) and the first screen's pictures of one set
# (first, first-hd); after its first frame: what every device needs later (sounds, pictures with
# no 2x twin: later) with the menu's pictures (menu, menu-hd), then the rest of that set
# (pictures, pictures-hd).
stage="$out/site-stage"
rm -rf "$stage"
first=$(grep -v '^#' "$root/tools/web/first-screen.txt")
put() {  # package, folder, file
  mkdir -p "$stage/$1/$(dirname "$3")"
  ln "$2/$3" "$stage/$1/$3"
}
(cd "$out/resources" && find . -type f | sed 's|^\./||' | sort) | while read -r f; do
  if [[ $f == host/* || $f == locale/* ]]; then part=start
  elif ! [ -f "$out/resources-hd/$f" ]; then part=later
  elif grep -qxF "$f" <<< "$first"; then part=first
  elif [[ $f == MainMenu/* ]]; then part=menu
  else part=pictures; fi
  put $part "$out/resources" "$f"
  if [ -f "$out/resources-hd/$f" ]; then put ${part}-hd "$out/resources-hd" "$f"; fi
done
pack() {  # package, folder in the game's file system
  (cd "$site" && python3 /usr/share/emscripten/tools/file_packager.py "sudsy-$1.data" \
    --preload "$stage/$1@$2" --js-output="sudsy-$1.js" 2>&1 | grep -v FORCE_FILESYSTEM || true)
}
pack start /resources
pack first /resources
pack first-hd /resources-hd
pack later /resources
pack menu /resources
pack menu-hd /resources-hd
pack pictures /resources
pack pictures-hd /resources-hd
rm -rf "$stage"

# The service worker's cache is named after what it caches, so a new build replaces the old one.
version=$(cat "$site"/*.js "$site"/*.html "$site"/*.css "$site"/*.wasm "$site"/*.data | sha256sum | cut -c1-16)
sed -i "s/@SITE_VERSION@/$version/" "$site/sw.js" "$site/page.js"

# Twins that save at least a twentieth; a server picks the one the browser accepts.
find "$site" -type f | while read -r f; do
  size=$(stat -c %s "$f")
  gzip -9 -n -c "$f" > "$f.gz"
  [ $(($(stat -c %s "$f.gz") * 20)) -lt $((size * 19)) ] || rm "$f.gz"
  if command -v brotli > /dev/null; then
    brotli -q 11 -f -o "$f.br" "$f"
    [ $(($(stat -c %s "$f.br") * 20)) -lt $((size * 19)) ] || rm "$f.br"
  fi
done
echo "web: the site is in $site"
