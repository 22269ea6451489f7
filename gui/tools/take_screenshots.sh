#!/usr/bin/env bash
# Takes docs/screenshots from real windows under Xvfb:
#   take_screenshots.sh SCREENSHOT_PROGRAM ARGUMENTS...
# e.g. take_screenshots.sh take_screenshots MODEL.txt FOLDER
# With twm installed the windows get title bars, so the captions show too.
set -euo pipefail
if [ -z "${XVFB_INSIDE:-}" ]; then
  exec env XVFB_INSIDE=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
# The window manager and its settings go with the screenshots, however they end.
cleanup() {
  if [ -n "${wm:-}" ]; then kill "$wm" 2>/dev/null || true; fi
  if [ -n "${rc:-}" ]; then rm -f "$rc"; fi
}
trap cleanup EXIT
trap "exit 143" TERM INT
if command -v twm >/dev/null 2>&1; then
  rc=$(mktemp)
  printf '%s\n' RandomPlacement 'UsePPosition "on"' NoGrabServer DecorateTransients 'TitleFont "fixed"' \
    'ResizeFont "fixed"' 'MenuFont "fixed"' 'IconFont "fixed"' 'IconManagerFont "fixed"' >"$rc"
  LC_ALL=C twm -f "$rc" >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi
status=0
"$@" || status=$?
exit $status
