#!/usr/bin/env bash
# The work threads on a machine whose load average does not tell the truth: tabmex and revmex2
# on a dense model, whole processes, with a preloaded getloadavg() that answers 0 (a busy
# machine that looks idle) or 64 (a container that sees the host's load), and with one
# processor only (an affinity mask). Each beside the same run with the threads off
# (ORDAMEX_THREADS_FROM beyond the table). Prints the ratios; a ratio above 1.05 is a loss.
#   ./bench/threads_under_load.sh [BIN_DIR] [ROWS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:-$here/../build/bin}"
rows="${2:-400}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cc -shared -fPIC -O2 -o "$work/fake_loadavg.so" "$here/fake_loadavg.c"
python3 - "$rows" > "$work/model.lpx" <<'PY'
import random, sys
m = int(sys.argv[1]); n = 2 * m
random.seed(7)
print("threads%dx%d" % (m, n))
print("max " + " + ".join("%dx%d" % (random.randint(1, 20), j) for j in range(1, n + 1)) + ";")
print("s.t.")
for i in range(m):
    print(" + ".join("%dx%d" % (random.randint(1, 9), j) for j in range(1, n + 1)) +
          " < %d;" % random.randint(50, 500))
print("end")
PY
seconds() {  # best of three, whole process
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    best=$(python3 -c "b='$best'; t=$end-$start; print(t if b=='' else min(float(b), t))")
  done
  echo "$best"
}
for program in tabmex revmex2; do
  alone=$(ORDAMEX_THREADS_FROM=999999999999 seconds "$bin/$program" "$work/model.lpx" "$work/r" 0)
  for case in "idle-looking:0" "host-load:64"; do
    name=${case%%:*}; load=${case##*:}
    t=$(LD_PRELOAD="$work/fake_loadavg.so" FAKE_LOADAVG=$load \
        seconds "$bin/$program" "$work/model.lpx" "$work/r" 0)
    python3 -c "print('%-8s %-13s %6.3f s  threads off %6.3f s  ratio %.2f' % ('$program', '$name', $t, $alone, $t / $alone))"
  done
  t=$(LD_PRELOAD="$work/fake_loadavg.so" FAKE_LOADAVG=0 \
      seconds taskset -c 0 "$bin/$program" "$work/model.lpx" "$work/r" 0)
  one=$(ORDAMEX_THREADS_FROM=999999999999 seconds taskset -c 0 "$bin/$program" "$work/model.lpx" "$work/r" 0)
  python3 -c "print('%-8s %-13s %6.3f s  threads off %6.3f s  ratio %.2f' % ('$program', 'one-processor', $t, $one, $t / $one))"
done
