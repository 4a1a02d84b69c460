#!/usr/bin/env bash
# Fails, naming file and line, where a C++ source is not laid out as .clang-format says.
# To lay out every file so: git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
