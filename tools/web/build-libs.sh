#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf with FreeType,
# jansson) for the web with
# emscripten, from Debian's own source packages, once: the result is cached outside the clone,
# keyed by the versions, so later runs (and other clones) skip this step.
# Prints the prefix (include/ and lib/) on stdout.
set -euo pipefail

# Pinned so the cache key is known before anything is fetched.
SOURCES=(libsdl2=2.26.5+dfsg-1 libsdl2-image=2.6.3+dfsg-1 libsdl2-mixer=2.6.2+dfsg-2 jansson=2.14-2
         freetype=2.12.1+dfsg-5+deb12u4 libsdl2-ttf=2.20.1+dfsg-2)
EMCC_VERSION=$(dpkg-query -W -f='${Version}' emscripten)
KEY="emscripten-${EMCC_VERSION}_$(IFS=_; echo "${SOURCES[*]}" | tr '=+~' '--.')"
CACHE_ROOT="${SUDSY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sudsy/web}"
PREFIX="$CACHE_ROOT/$KEY"
if [ -f "$PREFIX/.done" ]; then
  echo "$PREFIX"
  exit 0
fi

checks_dir=$(cd "$(dirname "$0")" && pwd)/checks
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten finds its optimiser's modules here
JOBS=${JOBS:-$(nproc)}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/sudsy-web-libs.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
rm -rf "$PREFIX"
mkdir -p "$PREFIX"
{
  cd "$WORK"
  echo "build-libs: building the web libraries once into $PREFIX ($JOBS jobs)"
  echo "build-libs: fetching Debian's sources ..."
  apt-get source --download-only -qq "${SOURCES[@]}"
  for f in *.orig.tar.*; do tar xf "$f"; done

  common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF
          -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX")
  # Configuring is most of the time: one compiler and linker run for each of a library's checks
  # of the C library (SDL2 makes 160 of them, 5 minutes on two cores). Their answers depend only
  # on the library's version and emscripten's, so they are kept in tools/web/checks/SOURCE.cmake
  # and given to CMake as its first cache (-C); a file recorded with another emscripten is
  # not used. SUDSY_WEB_RECORD_CHECKS=1 configures without them and writes them anew.
  # One line as each library starts and one as it ends: the whole takes minutes, quietly.
  build() {  # source dir, cmake options...
    local src=$1 started=$SECONDS known=()
    shift
    local checks="$checks_dir/$src.cmake"
    if [ "${SUDSY_WEB_RECORD_CHECKS:-}" != 1 ] && [ -f "$checks" ] &&
      [ "$(head -n 1 "$checks")" = "# emscripten $EMCC_VERSION" ]; then
      known=(-C "$checks")
    fi
    echo "build-libs: $src ..."
    # The logs go with the work folder; a failing step shows the end of its own.
    emcmake cmake ${known[@]+"${known[@]}"} -S "$src" -B "$src/build-web" "${common[@]}" "$@" \
      > "$src.configure.log" 2>&1 || { tail -n 30 "$src.configure.log"; return 1; }
    if [ "${SUDSY_WEB_RECORD_CHECKS:-}" = 1 ]; then
      { echo "# emscripten $EMCC_VERSION"
        echo "# What configuring $src for the web found (tools/web/build-libs.sh wrote this)."
        sed -nE 's/^((HAVE|LIBC|STDC)[A-Za-z0-9_]*):INTERNAL=(.*)$/set(\1 "\3" CACHE INTERNAL "")/p' \
          "$src/build-web/CMakeCache.txt"
      } > "$checks"
    fi
    cmake --build "$src/build-web" -j "$JOBS" > "$src.build.log" 2>&1 || { tail -n 30 "$src.build.log"; return 1; }
    cmake --install "$src/build-web" > /dev/null
    echo "build-libs: $src built in $((SECONDS - started)) s"
  }

  # Most of the time goes into configuring, one compiler run per check on one core: the two
  # libraries that do not need SDL2 are built beside it.
  (
    # The dialogs' text: FreeType with only what a TrueType font needs, no shaping (the dialogs'
    # words are plain left-to-right text).
    build freetype-2.12.1 -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
      -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
    build jansson-2.14 -DJANSSON_BUILD_DOCS=OFF -DJANSSON_WITHOUT_TESTS=ON -DJANSSON_EXAMPLES=OFF
  ) &
  beside=$!
  # No threads: the game runs on one thread, and threads on the web need special headers.
  build SDL2-2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
  # PNG and JPEG through the decoder SDL2_image carries (stb_image), PNG saving through miniz.
  build SDL2_image-2.6.3 -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF
  # MP3 through dr_mp3, which SDL2_mixer carries; nothing else.
  build SDL2_mixer-2.6.2 -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON
  wait $beside
  build SDL2_ttf-2.20.1 -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON
  echo "build-libs: all built in $((SECONDS / 60)) min $((SECONDS % 60)) s"
} >&2
touch "$PREFIX/.done"
echo "$PREFIX"
