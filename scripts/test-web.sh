#!/usr/bin/env bash
# Installs the web toolchain where it is missing, builds the web page and the headless
# game (the page's screenshot is compared with its), and runs the tests in headless
# chromium one file at a time (each starts its own browser).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-web-deps.sh
cmake --preset web
cmake --build --preset web -j "${JOBS:-$(nproc)}"
cmake --preset dev
cmake --build --preset dev -j "${JOBS:-$(nproc)}" --target hog
node --test --test-concurrency=1 tests/web/
