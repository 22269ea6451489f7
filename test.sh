#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/ensure_packages.sh
ensure_packages "${ORDAMEX_PACKAGES[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" </dev/null

# Sanitizer and fuzzing runs need clang; they are skipped without it.
if [ -x fuzz/run_fuzzers.sh ] && command -v clang++ >/dev/null 2>&1; then
  fuzz/run_fuzzers.sh
fi
echo "All tests passed."
