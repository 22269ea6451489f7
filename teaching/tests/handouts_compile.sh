#!/bin/sh
# texmex's handouts of three models, by the tableau and the revised methods,
# in fractions and in decimals, compile with plain pdflatex, and hold the
# fractions they should.
# usage: handouts_compile.sh TEXMEX TESTDATA
set -u
texmex=$1 data=$2
command -v pdflatex >/dev/null 2>&1 || { echo "pdflatex is not installed: skipped"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "$*"
  failures=$((failures + 1))
}
# model, method, number option, a text the handout holds
while read -r model method numbers expected; do
  name=$model.$method$numbers
  "$texmex" "$data/$model.lpx" "$scratch/$name.tex" 1 "$method" "$numbers" >"$scratch/out" 2>&1
  status=$?
  [ "$status" -eq 0 ] || { fail "$name: texmex status $status: $(cat "$scratch/out")"; continue; }
  grep -qF -- "$expected" "$scratch/$name.tex" || fail "$name: no $expected"
  sh "$(dirname "$0")/latex_compiles.sh" "$scratch/$name.tex" || fail "$name: does not compile"
done <<CASES
wyndor tabmex --fractions \\frac{1}{3}
radiation tabmex2 --fractions \\frac{17}{5}
free_decimal revmex2 --fractions \\frac{23}{4}
radiation revmex --decimals 3.4000
free_decimal tabmex --decimals 5.7500
CASES
[ "$failures" -eq 0 ]
