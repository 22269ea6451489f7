#!/usr/bin/env bash
# Installs what is missing, builds, and starts Ordamex with the sample model.
#   ./run.sh                      the window program (or, without a display, a sample solve)
#   ./run.sh PROGRAM ARGS...      one program of build/bin, e.g. ./run.sh tabmex examples/sample.lpx answer.lpx 1
#   ./run.sh bench                builds and runs the benchmarks
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/scripts/ensure_packages.sh"
ensure_packages "${ORDAMEX_PACKAGES[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" -j"$jobs" >/dev/null

if [ $# -gt 0 ]; then
  program="$1"
  shift
  if [ "$program" = bench ] && [ -x "$here/bench/run.sh" ]; then
    exec "$here/bench/run.sh" "$@"
  fi
  exec "$here/build/bin/$program" "$@"
fi

if [ -x "$here/build/bin/Ordamex" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$here/build/bin/Ordamex" "$here/examples/sample.txt"
fi

if [ -x "$here/build/bin/Ordamex" ]; then
  echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): solving the sample model with tabmex instead."
fi
workdir=$(mktemp -d)
"$here/build/bin/tabmex" "$here/examples/sample.lpx" "$workdir/answer.lpx" 1
tr -d '\r' <"$workdir/answer.lpx"
rm -rf "$workdir"
