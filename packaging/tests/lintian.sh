#!/bin/sh
# lintian finds no error in the package; its warnings and notes are shown.
# usage: lintian.sh OUT_DIR
set -u
command -v lintian >/dev/null 2>&1 || { echo "lintian is not installed"; exit 77; }
deb=$(ls "$1"/ordamex_*.deb 2>/dev/null)
[ -n "$deb" ] || { echo "no package in $1"; exit 1; }
lintian --fail-on error --display-info --tag-display-limit 0 "$deb"
