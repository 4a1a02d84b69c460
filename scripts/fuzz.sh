#!/usr/bin/env bash
# Builds the fuzz targets (in the sanitized tree, which the sanitized tests share) and runs
# each for a while on its corpus, as many side by side as there are cores.
#   scripts/fuzz.sh [SECONDS_EACH] [TARGET...]   (default 60 s, every target)
# New inputs go to build/sanitize/corpus/<target>; a crash leaves its input there too, as
# crash-<hash>, and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
tree=build/sanitize
cmake --preset sanitize > /dev/null
cmake --build --preset sanitize -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

fuzz_one() { # target → its summary; fails when the target found a fault
  local target=$1 found="$tree/corpus/$1"
  mkdir -p "$found"
  if ! ASAN_OPTIONS=detect_leaks=1 "$tree/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 \
      -rss_limit_mb=4096 -artifact_prefix="$found/" -print_final_stats=1 "$found" "fuzz/corpus/$target" \
      > "$tree/$target.log" 2>&1; then
    echo "fuzz: $target FAILED; see $tree/$target.log"
    tail -n 30 "$tree/$target.log"
    return 1
  fi
  echo "fuzz: $target ran $seconds s: $(grep -E "^stat::number_of_executed_units" "$tree/$target.log" || echo "no stats")"
}

status=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
