#!/usr/bin/env bash
# Takes docs/screenshots from real windows under Xvfb:
#   take_screenshots.sh TAKE_SCREENSHOTS_PROGRAM MODEL.txt FOLDER
# With twm installed the windows get title bars, so the captions show too.
set -euo pipefail
if [ -z "${XVFB_INSIDE:-}" ]; then
  exec env XVFB_INSIDE=1 xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi
if command -v twm >/dev/null 2>&1; then
  rc=$(mktemp)
  printf '%s\n' RandomPlacement 'UsePPosition "on"' NoGrabServer DecorateTransients 'TitleFont "fixed"' \
    'ResizeFont "fixed"' 'MenuFont "fixed"' 'IconFont "fixed"' 'IconManagerFont "fixed"' >"$rc"
  LC_ALL=C twm -f "$rc" >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi
status=0
"$1" "$2" "$3" || status=$?
if [ -n "${wm:-}" ]; then
  kill "$wm" 2>/dev/null || true
  rm -f "$rc"
fi
exit $status
