#!/usr/bin/env bash
# Installs the web toolchain (Debian's emscripten, chromium for the browser tests) and
# builds the C libraries the web build links from Debian's source packages into
# build/web-sysroot. Emscripten's own ports download their sources at build time, which
# cannot work without a network, so every library comes from `apt-get source`.
# Safe to run again: packages already there are skipped, built libraries are kept.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
SYSROOT="$ROOT/build/web-sysroot"
SRC="$SYSROOT/src"
WORK="$SYSROOT/build"
JOBS="${JOBS:-4}"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(emscripten chromium dpkg-dev cmake make tcl
  nlohmann-json3-dev libfmt-dev libtweeny-dev fonts-dejavu-core)
missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
# Some machines carry a Node.js build that brings its own npm; Debian's npm is only
# needed where there is none.
if ! command -v npm >/dev/null; then missing+=(npm); fi

# The source entry mirrors the archive's binary entries, so the sources match the
# versions Debian ships.
SRC_LIST=/etc/apt/sources.list.d/hog-web-sources.sources
added_sources=0
if [ ! -f "$SRC_LIST" ]; then
  sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources \
    | sed 's/^Types: deb$/Types: deb-src/' | $SUDO tee "$SRC_LIST" >/dev/null
  added_sources=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $added_sources -eq 1 ] || ! apt-cache showsrc libsdl2 >/dev/null 2>&1; then
  $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-web-deps: installing ${missing[*]}"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# emcc runs its helpers under Node.js, which does not look in Debian's module folder.
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten ships its runtime libraries prebuilt in a frozen cache.
mkdir -p "$SRC" "$WORK" "$SYSROOT/include" "$SYSROOT/lib"

fetch_source() { # package → prints the unpacked source folder
  local package=$1
  local dir
  dir=$(find "$SRC/$package" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n1 || true)
  if [ -z "$dir" ]; then
    mkdir -p "$SRC/$package"
    (cd "$SRC/$package" && apt-get source -qq "$package" >/dev/null)
    dir=$(find "$SRC/$package" -mindepth 1 -maxdepth 1 -type d | head -n1)
  fi
  echo "$dir"
}

built() { [ -f "$SYSROOT/.built-$1" ]; }
mark_built() { touch "$SYSROOT/.built-$1"; echo "install-web-deps: $1 built"; }

cmake_library() { # name package cmake-args...
  local name=$1 package=$2
  shift 2
  built "$name" && return 0
  local source
  source=$(fetch_source "$package")
  rm -rf "${WORK:?}/$name"
  emcmake cmake -S "$source" -B "$WORK/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$SYSROOT" -DCMAKE_PREFIX_PATH="$SYSROOT" \
    -DCMAKE_FIND_ROOT_PATH="$SYSROOT" -DBUILD_SHARED_LIBS=OFF "$@" >"$WORK/$name.log" 2>&1 \
    || { tail -n 30 "$WORK/$name.log"; exit 1; }
  cmake --build "$WORK/$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 \
    || { tail -n 30 "$WORK/$name.log"; exit 1; }
  cmake --install "$WORK/$name" >>"$WORK/$name.log" 2>&1
  mark_built "$name"
}

# SDL2's configure asks the compiler about the C library some 160 times, minutes under
# emcc; for the versions Debian ships, the answers of a full run are read in instead.
sdl2_checks() { # → the configure option that reads them, or nothing
  local emcc_version sdl2_version
  emcc_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
  sdl2_version=$(basename "$(fetch_source libsdl2)" | sed -n 's/^libsdl2-\([0-9.]*\)+.*/\1/p')
  local file="$ROOT/scripts/web/sdl2-$sdl2_version-emscripten-$emcc_version-checks.cmake"
  if [ -f "$file" ]; then echo "-C$file"; fi
}

build_sdl2() {
  local checks
  checks=$(sdl2_checks)
  cmake_library SDL2 libsdl2 ${checks:+"$checks"} -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}

build_freetype() {
  cmake_library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  cmake_library SDL2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$SYSROOT/lib/cmake/SDL2" -DFreetype_DIR="$SYSROOT/lib/cmake/freetype"
}

# PNG and SVG through SDL2_image's built-in loaders (stb_image, nanosvg): no libpng.
build_sdl2_image() {
  cmake_library SDL2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2_DIR="$SYSROOT/lib/cmake/SDL2"
}

# Sounds are Ogg Vorbis files, decoded by the stb_vorbis copy inside SDL2_mixer's
# source: no codec library. (Named apart from the older WAV-only build, so a machine
# that has that one builds this.)
build_sdl2_mixer() {
  cmake_library SDL2_mixer_vorbis libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$SYSROOT/lib/cmake/SDL2"
}

# SQLite's source tree makes its one-file amalgamation with tclsh; that file is then
# compiled for the web without threads.
build_sqlite3() {
  built sqlite3 && return 0
  local source
  source=$(fetch_source sqlite3)
  rm -rf "${WORK:?}/sqlite3"
  mkdir -p "$WORK/sqlite3"
  (cd "$WORK/sqlite3" && "$source/configure" --disable-tcl >"$WORK/sqlite3.log" 2>&1 \
    && make sqlite3.c >>"$WORK/sqlite3.log" 2>&1) || { tail -n 30 "$WORK/sqlite3.log"; exit 1; }
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$WORK/sqlite3/sqlite3.c" \
    -o "$WORK/sqlite3/sqlite3.o"
  emar rcs "$SYSROOT/lib/libsqlite3.a" "$WORK/sqlite3/sqlite3.o"
  cp "$WORK/sqlite3/sqlite3.h" "$WORK/sqlite3/sqlite3ext.h" "$SYSROOT/include/"
  mark_built sqlite3
}

# Runs the named builds side by side (each logs to its own file) and fails when any fails.
in_parallel() {
  local pids=() failed=0
  for build in "$@"; do
    "$build" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ $failed -eq 0 ] || { echo "install-web-deps: a library build failed" >&2; exit 1; }
}

# The sources first, one download at a time; then the builds, those that need SDL2 and
# FreeType after them.
for package in libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3; do
  fetch_source "$package" >/dev/null
done
in_parallel build_sdl2 build_freetype build_sqlite3
in_parallel build_sdl2_ttf build_sdl2_image build_sdl2_mixer

# A header is written only when its content changes: a renewed timestamp would make the
# page's build compile everything again.
install_if_changed() { # source target
  if ! cmp -s "$1" "$2"; then
    mkdir -p "$(dirname "$2")"
    cp "$1" "$2"
  fi
}

# Header-only libraries come from the same Debian packages as the desktop build's; what
# the package no longer has goes.
for header in nlohmann fmt tweeny; do
  (cd /usr/include && find "$header" -type f) | while read -r file; do
    install_if_changed "/usr/include/$file" "$SYSROOT/include/$file"
  done
  (cd "$SYSROOT/include" && find "$header" -type f 2>/dev/null) | while read -r file; do
    [ -f "/usr/include/$file" ] || rm -f "$SYSROOT/include/$file"
  done
done

# Emscripten 3.1.6 ships libc++ 13, which has coroutines only under std::experimental;
# its compiler (clang 14) takes them under std as well.
cat >"$WORK/coroutine" <<'HEADER'
#pragma once
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
HEADER
install_if_changed "$WORK/coroutine" "$SYSROOT/include/coroutine"

# The browser tests drive Debian's chromium through puppeteer-core (no browser download).
if [ ! -d "$ROOT/tests/web/node_modules/puppeteer-core" ]; then
  (cd "$ROOT/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent)
fi
echo "install-web-deps: web sysroot ready in $SYSROOT"
