#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing the game need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git python3
  lld  # links the programs (cmake/Linking.cmake)
  clang libclang-rt-14-dev
  clang-format-14  # lays out the sources (scripts/check-format.sh)
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libimgui-dev
  nlohmann-json3-dev
  libsqlite3-dev
  libcurl4-openssl-dev
  libfmt-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
  libcpp-httplib-dev
  libtweeny-dev
  fonts-dejavu-core
  xvfb xauth
  librsvg2-bin imagemagick  # the designer's level preview, tools/compose_layout.py
  vorbis-tools  # the sounds' encoder, tools/make_sounds.py
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
