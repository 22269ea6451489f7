#!/bin/sh
# The package holds exactly the files the install rules name, under /usr, and its control
# fields name it, its version, section, maintainer and the libraries its programs need.
# usage: deb_contents.sh OUT_DIR LISTING VERSION MAINTAINER [DEPENDENCY...]
set -u
command -v dpkg-deb >/dev/null 2>&1 || { echo "dpkg-deb is not installed"; exit 77; }
out=$1 listing=$2 version=$3 maintainer=$4
shift 4
failures=0
fail() {
  echo "$*"
  failures=$((failures + 1))
}
deb=$(ls "$out"/ordamex_*.deb 2>/dev/null)
[ -n "$deb" ] && [ "$(echo "$deb" | wc -l)" -eq 1 ] || { echo "no single package in $out"; exit 1; }

dpkg-deb -c "$deb" >"$out/contents" || exit 1
# Regular files, as paths below /usr.
sed -n 's|^-.* \./usr/\([^ ]*\)$|\1|p' "$out/contents" | sort >"$out/files"
sort "$listing" | sed '/^$/d' >"$out/expected"
if ! diff "$out/expected" "$out/files" >"$out/difference"; then
  fail "the package's files differ from the installed ones (< installed only, > packaged only):"
  cat "$out/difference"
fi
grep -v ' \./usr/\| \./$' "$out/contents" && fail "entries outside /usr"
grep '^-' "$out/contents" | grep -v ' root/root ' && fail "files not owned by root"
grep '^-' "$out/contents" | grep ' \./usr/bin/' | grep -v '^-rwxr-xr-x ' &&
  fail "programs without mode 755"
grep '^-' "$out/contents" | grep -v ' \./usr/bin/' | grep -v '^-rw-r--r-- ' &&
  fail "files without mode 644"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = ordamex ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = math ] || fail "Section: $(field Section)"
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer: $(field Maintainer)"
if command -v dpkg >/dev/null 2>&1; then
  [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture: $(field Architecture)"
fi
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for dependency in libc6 libstdc++6 "$@"; do
  echo "$depends" | tr ',' '\n' | grep -q "^ *$dependency\( \|$\)" ||
    fail "Depends lacks $dependency: $depends"
done
[ "$failures" -eq 0 ]
