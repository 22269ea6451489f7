#!/bin/sh
# The installed desktop entries pass desktop-file-validate (hints aside), and each names an
# installed program and an installed icon.
# usage: desktop_entries.sh TREE
set -u
command -v desktop-file-validate >/dev/null 2>&1 ||
  { echo "desktop-file-validate (desktop-file-utils) is not installed"; exit 77; }
tree=$1
failures=0
fail() {
  echo "$*"
  failures=$((failures + 1))
}
found=0
for entry in "$tree"/usr/share/applications/*.desktop; do
  [ -f "$entry" ] || continue
  found=$((found + 1))
  output=$(desktop-file-validate --no-hints "$entry" 2>&1) || fail "$output"
  [ -z "$output" ] || fail "$output"
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$tree/usr/bin/$program" ] || fail "$entry: Exec names no installed program: $program"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$tree/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
    fail "$entry: no installed icon $icon"
done
[ "$found" -gt 0 ] || fail "no desktop entries in $tree/usr/share/applications"
[ "$failures" -eq 0 ]
