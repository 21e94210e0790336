#!/usr/bin/env bash
# The main window on real screens of a virtual display: 1024 x 768 with the desktop at 120 dpi
# (Qt scales by 1.25 there) and the module at 120 dpi, the same at 96 dpi, and 1920 x 1080.
# Every button must lie on the screen; the window shows its layout once, enlarged with the
# window on the large screen. The pictures are kept in WORK.
#   main-window-screens-xvfb.sh TAKE_SCREENSHOTS SAMPLE_CATALOGUE WORK
set -euo pipefail
take=$1
catalogue=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "main-window-screens-xvfb: $*" >&2
  exit 1
}

# SCREEN DESKTOP_DPI MODULE_DPI EXPECTED (a part of what the program says of the window)
on_screen() {
  local out
  out=$(QT_QPA_PLATFORM=xcb QT_FONT_DPI=$2 xvfb-run -a -s "-screen 0 $1x24 -dpi $2" \
    "$take" --on-screen "$work/main-window-$1-$3dpi.png" "$catalogue" "$3" 2>&1) ||
    fail "at $1, desktop $2 dpi, module $3 dpi: $out"
  case $out in
    *"$4"*) echo "$out" | head -n 1 ;;
    *) fail "at $1, desktop $2 dpi, module $3 dpi, expected \"$4\": $out" ;;
  esac
}

on_screen 1024x768 120 120 "window 819x614, zoom 1"
on_screen 1024x768 96 96 "window 1024x768, zoom 1.25"
on_screen 1920x1080 96 96 "window 1920x1080, zoom 1.84"
