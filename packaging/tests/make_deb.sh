#!/bin/sh
# Makes the Debian package of the build with cpack into a scratch folder.
# usage: make_deb.sh CPACK CPACK_CONFIG OUT_DIR
set -u
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool (dpkg-dev) is not installed"; exit 77; }
done
cpack=$1 config=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
"$cpack" -G DEB --config "$config" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
ls "$out"/ordamex_*.deb
