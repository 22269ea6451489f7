#!/bin/sh
# Each LaTeX document named compiles with plain pdflatex to a PDF, in a
# scratch folder of its own; exit status 77 (skipped) when pdflatex is not
# installed, 1 when one does not compile (its error lines are shown).
# usage: latex_compiles.sh FILE.tex...
set -u
command -v pdflatex >/dev/null 2>&1 || { echo "pdflatex is not installed: skipped"; exit 77; }
failures=0
for document in "$@"; do
  scratch=$(mktemp -d)
  cp "$document" "$scratch/document.tex"
  (cd "$scratch" && pdflatex -interaction=nonstopmode -halt-on-error document.tex \
    >pdflatex.log 2>&1 </dev/null)
  status=$?
  if [ "$status" -ne 0 ] || [ ! -s "$scratch/document.pdf" ]; then
    echo "$document: pdflatex status $status"
    grep -A3 '^!' "$scratch/pdflatex.log"
    failures=$((failures + 1))
  fi
  rm -rf "$scratch"
done
[ "$failures" -eq 0 ]
