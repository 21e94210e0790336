#!/usr/bin/env bash
# The operator's way through the real windows, on a virtual display: brookscan started by
# hand (scanner kind 1, sanitizer 1, no timer), "Click to Calibrate" with the password, then
# "Continue"; the start sequence's questions answered with the keyboard; in the main window
# SCAN STRIP with the stand-in host scanning the sample six-way tray, and no left strip. The
# grid must show what brookscan-eval reads from the same tray; CLOSE must hand back.
#   main-window-xvfb.sh TOOLS_DIR MAKE_SAMPLE_TRAYS SANE_CONFIG_DIR WORK
# Runs itself under xvfb-run when no display is set.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash "$0" "$@"
fi
# The real windows on the virtual display, whatever the test run's default platform is.
export QT_QPA_PLATFORM=xcb
tools=$1
make_trays=$2
export SANE_CONFIG_DIR=$3
work=$4

name=main-window-xvfb
on_failure() {
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$work/screen.png" 2>/dev/null &&
    echo "  the screen at the failure: $work/screen.png" >&2
}
# shellcheck source=module-run.sh
source "$(dirname "$0")/module-run.sh"

# The id of the newest visible window whose title is exactly TITLE, waiting up to 30 s.
window() {
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  local shown
  shown=$(for id in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
    printf ' "%s"' "$(xdotool getwindowname "$id")"
  done)
  fail "no window \"$1\" appeared; the windows on the screen:$shown"
}
# Waits up to 30 s until the window WINDOW is gone from the screen.
gone() { # WINDOW
  for _ in $(seq 150); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.2
  done
  fail "the window \"$(xdotool getwindowname "$1")\" did not close"
}
# Repeats an action until a window titled TITLE shows, and prints its id: a window that has
# just appeared may not take a click or key yet, and nothing but the next window tells.
until_window() { # TITLE ACTION...
  local title=$1 id
  shift
  for _ in $(seq 10); do
    "$@"
    for _ in $(seq 15); do
      id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | tail -n 1 || true)
      [ -n "$id" ] && { echo "$id"; return 0; }
      sleep 0.2
    done
  done
  fail "no window \"$title\" appeared"
}
# The same, until the window WINDOW has closed.
until_gone() { # WINDOW ACTION...
  local id=$1
  shift
  for _ in $(seq 10); do
    "$@"
    for _ in $(seq 15); do
      xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' || return 0
      sleep 0.2
    done
  done
  fail "the window \"$(xdotool getwindowname "$id")\" did not close"
}
# Without a window manager the keyboard follows the pointer: point into the window first.
keys() { # WINDOW KEY...
  local id=$1
  shift
  xdotool mousemove --window "$id" 5 5
  sleep 0.3
  xdotool key --delay 60 "$@"
}
type_text() { # WINDOW TEXT
  xdotool mousemove --window "$1" 5 5
  sleep 0.3
  xdotool type --delay 40 "$2"
}
click() { # WINDOW X Y (pixels in the window)
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}
# The text of a grid cell of the main window: click it, select all, copy, read the clipboard.
cell() { # WINDOW X Y
  click "$1" "$2" "$3"
  xdotool key ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard 2>/dev/null || true
}
# Pixels of a layout position in twips, at 96 dpi.
px() { echo $(($1 / 15)); }

"$tools/brook-host" install >/dev/null || fail "install failed"
"$make_trays" "$work/trays" >/dev/null

"$tools/brookscan" 1 1 0 1 >"$work/brookscan.log" 2>&1 &
module=$!

launcher=$(window "Brook Scanner 10.6 July 2023")
prompt=$(until_window InputBoxEx click "$launcher" $(($(px 7740) + 30)) $(($(px 5580) + 14))) # Click to Calibrate
type_text "$prompt" rivulgoset6
keys "$prompt" Return
gone "$prompt"

# The start sequence: the scanner is attached, the first SANE device, no warm-up runs.
question=$(until_window "Brook III Module" click "$launcher" $(($(px 4980) + 50)) $(($(px 5580) + 14))) # Continue
source=$(until_window "Select Source" keys "$question" Return)
warmup=$(until_window "Please warm up your scanner." keys "$source" Return)
until_gone "$warmup" keys "$warmup" ctrl+a 0 Return

main=$(window "Brook Scanner 10.6 July 2023")
# The window takes the screen's width once it is laid out.
for _ in $(seq 150); do
  geometry=$(xdotool getwindowgeometry "$main")
  case $geometry in
    *"Geometry: 1024x"*) break ;;
  esac
  sleep 0.2
done
case $geometry in
  *"Geometry: 1024x"*) ;;
  *) fail "the main window does not fill the screen's width: $geometry" ;;
esac
# The main window enlarges its layout with the window, in hundredths, never below 1: the
# whole layout (12240 x 8760 twips) in view.
size=$(echo "$geometry" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
zoom=$(echo "$size" | awk '{ z = $1 / (12240 * 96 / 1440); if ($2 / (8760 * 96 / 1440) < z) z = $2 / (8760 * 96 / 1440); z = int(z * 100) / 100; print (z < 1 ? 1 : z) }')
# Pixels of a main window position in twips.
mpx() { awk -v t="$1" -v z="$zoom" 'BEGIN { print int(t * 96 * z / 1440) }'; }

# SCAN STRIP: the stand-in host scans the tray queued in hostscans.
mkdir -p "$app/hostscans"
cp "$work/trays/chlorine-6way.bmp" "$app/hostscans/"
selection=$(until_window "Strip Selection" click "$main" $(($(mpx 2130) + 60)) $(($(mpx 7320) + 20)))
until_gone "$selection" keys "$selection" Escape
# The host takes the queued tray when it is asked to scan.
for _ in $(seq 300); do
  [ -e "$app/hostscans/chlorine-6way.bmp" ] || break
  sleep 0.1
done
[ ! -e "$app/hostscans/chlorine-6way.bmp" ] || fail "the host was not asked to scan"

"$tools/brookscan-eval" --sanitizer 1 --model 1 --no-left "$work/trays/chlorine-6way.bmp" \
  >"$work/expected.txt" 2>/dev/null || fail "brookscan-eval failed"
# The reading is done when the first row shows its colour: the module settles for the delay,
# starts the host's end of mode one and evaluates; until then the row shows 0.
first_red=$(head -n 1 "$work/expected.txt" | cut -d, -f3)
for _ in $(seq 60); do
  [ "$(cell "$main" $(($(mpx 4320) + 14)) $(($(mpx 120) + 10)))" = "$first_red" ] && break
  sleep 0.5
done
row=0
while IFS=, read -r code value red green blue; do
  code=${code%$'\r'}
  [ -n "$code" ] || continue
  blue=${blue%$'\r'}
  y=$(($(mpx $((120 + 840 * row))) + 10))
  shown=$(cell "$main" $(($(mpx 120) + 18)) "$y")
  rgb="$(cell "$main" $(($(mpx 4320) + 14)) "$y"),$(cell "$main" $(($(mpx 4800) + 14)) "$y"),$(cell "$main" $(($(mpx 5280) + 14)) "$y")"
  [ "$rgb" = "$red,$green,$blue" ] ||
    fail "row $row ($code): the grid shows the colour $rgb, brookscan-eval reads $red,$green,$blue"
  # An operator's reading shows the total chlorine as read; the host gets it raised to free.
  if [ "$code" != To ] && [ "$(echo "$shown" | tr -d ' ')" != "$(echo "$value" | tr -d ' ')" ]; then
    fail "row $row ($code): the grid shows \"$shown\", brookscan-eval reads \"$value\""
  fi
  row=$((row + 1))
done <"$work/expected.txt"
[ "$row" -eq 6 ] || fail "brookscan-eval read $row tests, not 6"

# What the operator saw, kept beside the run.
xwd -id "$main" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$work/main-window.png" 2>/dev/null || true

# CLOSE: "Done" for the host, the host started again, the module gone.
click "$main" $(($(mpx $((120 + 5 * 2010))) + 60)) $(($(mpx 7320) + 20))
module_ends 20 CLOSE
grep -q '^Done' "$app/Close.txt" || fail "CLOSE wrote no \"Done\" to Close.txt"
echo "main-window-xvfb: the grid shows what brookscan-eval reads; CLOSE handed back"
