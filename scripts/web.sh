#!/usr/bin/env bash
# Installs the web toolchain where it is missing, builds the game as a web page and
# serves it, compressed, on this machine only: open http://127.0.0.1:${PORT:-8080}/
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-web-deps.sh
cmake --preset web
cmake --build --preset web -j "${JOBS:-$(nproc)}"
echo "web: serving build/web on http://127.0.0.1:${PORT:-8080}/"
exec node scripts/web/serve.mjs build/web "${PORT:-8080}"
