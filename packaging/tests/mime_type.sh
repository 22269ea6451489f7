#!/bin/sh
# The model file type of the installed tree, compiled by update-mime-database, gives *.lpx
# files the type that Ordamex's desktop entry opens.
# usage: mime_type.sh TREE
set -u
command -v update-mime-database >/dev/null 2>&1 ||
  { echo "update-mime-database (shared-mime-info) is not installed"; exit 77; }
tree=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/mime/packages"
cp "$tree"/usr/share/mime/packages/*.xml "$scratch/mime/packages/" || exit 1
update-mime-database "$scratch/mime" || exit 1
type=$(sed -n 's/^[0-9]*:\([^:]*\):\*\.lpx$/\1/p' "$scratch/mime/globs2")
[ -n "$type" ] || { echo "no type for *.lpx"; exit 1; }
grep -qx "MimeType=$type;" "$tree/usr/share/applications/ordamex.desktop" ||
  { echo "ordamex.desktop does not open $type"; exit 1; }
[ -f "$scratch/mime/$type.xml" ] || { echo "no description of $type"; exit 1; }
