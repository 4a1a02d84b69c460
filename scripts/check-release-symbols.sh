#!/usr/bin/env bash
# Fails when the release hog holds any of the designers' tools (the classes of
# tools/design/, which only scenetool and the tests link, and of the level editor in
# tools/editor/, which only the development hog links) or of the test doubles (the
# recording fakes of testing/). With a path, checks that program instead of building the
# release one.
set -euo pipefail
cd "$(dirname "$0")/.."
hog=${1:-}
if [[ -z $hog ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${JOBS:-$(nproc)}" --target hog
  hog=build/release/hog
fi
symbols=$(nm -C "$hog")
# A program without its symbols would pass whatever it holds.
if ! grep -q 'hog::Engine::' <<<"$symbols"; then
  echo "check-release-symbols: $hog has no symbols to check" >&2
  exit 1
fi
classes=$(for header in tools/design/*.h tools/editor/*.h testing/Recording*.h; do basename "$header" .h; done | paste -sd '|')
if found=$(grep -E "hog::($classes)\b|hog::test::" <<<"$symbols"); then
  echo "check-release-symbols: $hog holds designers' tools or test doubles:" >&2
  head -n 20 <<<"$found" >&2
  exit 1
fi
echo "check-release-symbols: $hog holds none of: ${classes//|/, }"
