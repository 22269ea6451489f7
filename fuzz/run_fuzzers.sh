#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one briefly over its
# seed corpus. Any crash, sanitizer report or input slower than 2 s fails.
#   FUZZ_SECONDS   time per target (default 30)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(dirname "$here")"
build="$top/build-fuzz"
seconds="${FUZZ_SECONDS:-30}"
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$top" -B "$build" -DORDAMEX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DORDAMEX_GUI=OFF >/dev/null
if ! cmake --build "$build" -j"$jobs" >"$build/build.log" 2>&1; then
  tail -30 "$build/build.log" >&2
  exit 1
fi

status=0
for target in "$build"/bin/fuzz_*; do
  name="$(basename "$target")"
  corpus="$here/corpus/${name#fuzz_}"
  work="$build/work/${name#fuzz_}"
  artifacts="$build/artifacts/${name#fuzz_}/"
  mkdir -p "$work" "$artifacts"
  # The reader takes any length; whole solver runs get model-sized inputs.
  max_len=4096
  [ "$name" = fuzz_read_model ] && max_len=65536
  [ "$name" = fuzz_import_model ] && max_len=65536
  echo "fuzzing ${name#fuzz_} for ${seconds} s"
  if ! "$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 -max_len="$max_len" \
      -close_fd_mask=1 \
      -artifact_prefix="$artifacts" -print_final_stats=0 "$work" "$corpus" \
      >"$build/$name.log" 2>&1; then
    echo "FAILED: $name found a problem; its input is in $artifacts" >&2
    tail -40 "$build/$name.log" >&2
    status=1
  fi
done
exit $status
