#!/usr/bin/env bash
# Builds the browser version into build-web/site/: the page, the script, the wasm module, the
# packed resources, the manifest with its icons and the service worker.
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
cp "$out/host/sudsy.js" "$out/host/sudsy.wasm" "$out/host/sudsy.data" "$site/"
cp "$root"/host/web/site/* "$site/"
"$root/tools/web/make-icons.sh" "$site/icons"
# The service worker's cache is named after what it caches, so a new build replaces the old one.
version=$(cat "$site"/*.js "$site"/*.html "$site"/*.css "$site/sudsy.wasm" "$site/sudsy.data" | sha256sum | cut -c1-16)
sed -i "s/@SITE_VERSION@/$version/" "$site/sw.js"
echo "web: the site is in $site"
