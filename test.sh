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

# The solvers again under AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer: every golden run, cross-check and unit test.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDAMEX_SANITIZE=ON -DORDAMEX_GUI=OFF \
  >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" </dev/null

# The fuzzers need clang.
if [ -x fuzz/run_fuzzers.sh ] && command -v clang++ >/dev/null 2>&1; then
  fuzz/run_fuzzers.sh
fi
echo "All tests passed."
