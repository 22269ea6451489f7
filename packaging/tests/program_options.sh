#!/bin/sh
# Every installed console program answers --help (usage, arguments, exit statuses) and
# --version on standard output with status 0, and a wrong command line with the usage text.
# usage: program_options.sh BIN_DIR VERSION PROGRAM...
set -u
bin=$1 version=$2
shift 2
failures=0
fail() {
  echo "$*"
  failures=$((failures + 1))
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for name in "$@"; do
  program=$bin/$name
  "$program" --help >"$scratch/out" 2>"$scratch/err" </dev/null
  status=$?
  [ "$status" -eq 0 ] || fail "$name --help: status $status"
  [ -s "$scratch/err" ] && fail "$name --help wrote to standard error"
  head -n 1 "$scratch/out" | grep -q "^Usage: $name " || fail "$name --help: no usage line"
  grep -q "^Exit status:" "$scratch/out" || fail "$name --help: no exit statuses"
  grep -q "^  255 " "$scratch/out" || fail "$name --help: status 255 not told"

  "$program" --version >"$scratch/out" 2>"$scratch/err" </dev/null
  status=$?
  [ "$status" -eq 0 ] || fail "$name --version: status $status"
  [ "$(cat "$scratch/out")" = "$name (Ordamex) $version" ] ||
    fail "$name --version: \"$(cat "$scratch/out")\""

  "$program" --version extra >"$scratch/out" 2>&1 </dev/null
  status=$?
  [ "$status" -eq 0 ] || fail "$name --version extra: status $status"
  head -n 1 "$scratch/out" | grep -qx "There is no factor" ||
    fail "$name --version extra: no usage text"
done
[ "$failures" -eq 0 ]
