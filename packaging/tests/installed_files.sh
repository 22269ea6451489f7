#!/bin/sh
# Every file the install rules name lies in the installed tree: programs executable, manual
# pages and changelog gzipped, the rest readable; the tree holds nothing outside /usr.
# usage: installed_files.sh TREE LISTING
set -u
tree=$1 listing=$2
failures=0
fail() {
  echo "$*"
  failures=$((failures + 1))
}
[ -s "$listing" ] || fail "no installed files listed in $listing"
while IFS= read -r file; do
  [ -n "$file" ] || continue
  path=$tree/usr/$file
  case $file in
    bin/*) [ -f "$path" ] && [ -x "$path" ] || fail "not an installed program: $path" ;;
    *.gz) gzip -t "$path" 2>/dev/null || fail "not a gzip file: $path" ;;
    *) [ -f "$path" ] && [ -r "$path" ] || fail "not installed: $path" ;;
  esac
done <"$listing"
for entry in "$tree"/*; do
  [ "$entry" = "$tree/usr" ] || fail "installed outside /usr: $entry"
done
# Every program has its manual page.
for program in "$tree"/usr/bin/*; do
  name=${program##*/}
  grep -qx "bin/$name" "$listing" || continue
  grep -qx "share/man/man1/$name.1.gz" "$listing" || fail "no manual page for $name"
done
[ "$failures" -eq 0 ]
