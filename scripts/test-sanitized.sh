#!/usr/bin/env bash
# Builds the development build with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test under them; any finding fails a test.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev-sanitize
cmake --build --preset dev-sanitize -j "$(nproc)"
ctest --preset dev-sanitize
