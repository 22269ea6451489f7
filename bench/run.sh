#!/usr/bin/env bash
# Builds and runs the benchmarks: the solver cores (Google Benchmark), then
# whole-process runs against glpsol, lp_solve and clp: the tableau and revised
# programs up to 400x800, fastmex from 200x400 to 800x1600 and on the netlib
# models, with the verdicts on its targets. Arguments go to bench_solvers, e.g.
#   ./run.sh bench --benchmark_filter='tabmex/3'
# With ORDAMEX_BENCH_BEFORE set to the bin folder of another build, the
# whole-process tables time that build too, in the same runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(dirname "$here")"
. "$top/scripts/ensure_packages.sh"
ensure_packages "${ORDAMEX_PACKAGES[@]}" libbenchmark-dev time lp-solve coinor-clp

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$top" -B "$top/build-bench" -DCMAKE_BUILD_TYPE=Release -DORDAMEX_BENCH=ON \
  -DORDAMEX_TESTS=OFF >/dev/null
cmake --build "$top/build-bench" -j"$jobs" >/dev/null
"$top/build-bench/bench/bench_solvers" "$@"
for gui_bench in "$top"/build-bench/gui/bench/bench_gui_* "$top"/build-bench/picture/bench/bench_picture_*; do
  [ -x "$gui_bench" ] && QT_QPA_PLATFORM=offscreen "$gui_bench"
done
before=()
if [ -n "${ORDAMEX_BENCH_BEFORE:-}" ]; then before=(--before "$ORDAMEX_BENCH_BEFORE"); fi
python3 "$here/compare_glpk.py" --bin "$top/build-bench/bin" --max-rows 400 "${before[@]}"
python3 "$here/compare_glpk.py" --bin "$top/build-bench/bin" --programs fastmex --min-rows 200 \
  --repeats 1 --netlib --netlib-set all "${before[@]}"
# Branch and bound: intmex against glpsol on 0-1 knapsacks of 20 to 40 items.
python3 "$top/integer/tests/crosscheck_intmex.py" --intmex "$top/build-bench/bin/intmex" --bench
