#!/bin/sh
# The installed manual pages format without a warning of man or groff.
# usage: manual_pages.sh MAN_DIR
set -u
command -v man >/dev/null 2>&1 || { echo "man (man-db) is not installed"; exit 77; }
failures=0
found=0
for page in "$1"/man*/*.gz; do
  [ -f "$page" ] || continue
  found=$((found + 1))
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 \
    >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page:"
    echo "$warnings"
    failures=$((failures + 1))
  fi
  zcat "$page" | grep -q '^\.SH NAME' || { echo "$page: no NAME section"; failures=$((failures + 1)); }
done
[ "$found" -gt 0 ] || { echo "no manual pages in $1"; exit 1; }
[ "$failures" -eq 0 ]
