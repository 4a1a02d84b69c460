#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a while on its corpus.
#   scripts/fuzz.sh [SECONDS_EACH] [TARGET...]   (default 60 s, every target)
# New inputs go to build/fuzz/corpus/<target>; a crash leaves its input there too, as
# crash-<hash>, and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
status=0
for target in "${targets[@]}"; do
  found="build/fuzz/corpus/$target"
  mkdir -p "$found"
  echo "fuzz: $target for $seconds s"
  if ! ASAN_OPTIONS=detect_leaks=1 "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 \
      -rss_limit_mb=4096 -artifact_prefix="$found/" -print_final_stats=1 "$found" "fuzz/corpus/$target" \
      > "build/fuzz/$target.log" 2>&1; then
    echo "fuzz: $target FAILED; see build/fuzz/$target.log"
    tail -n 30 "build/fuzz/$target.log"
    status=1
  else
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "build/fuzz/$target.log" | tail -n 2 || true
  fi
done
exit $status
