#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
# The desktop kit settings put the game on the simulated ad network; a --config given
# on the command line comes later and wins.
exec ./build/release/hog --config config/kit-settings.json "$@"
