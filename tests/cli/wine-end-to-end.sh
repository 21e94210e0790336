#!/usr/bin/env bash
# The module beside a Windows host under Wine: a fresh Wine prefix by wineboot, "brook-host
# install --wine", the Windows stand-in host (a mingw-w64 program run by wine) starting the
# module by its Windows path, two requests (one with a Borate strip on the left) whose results
# must be what brookscan-eval reads from the same trays, the close and the return to the host
# through Wine with its window state; then the registry values the start sequence wrote, read
# back by a Windows program and by the module, the same, while the wineserver runs and after.
#   wine-end-to-end.sh TOOLS_DIR MAKE_SAMPLE_TRAYS SANE_CONFIG_DIR REGTOOL_EXE PREFIX_TOOL WORK
set -euo pipefail
tools=$1
make_trays=$2
export SANE_CONFIG_DIR=$3
regtool=$4
prefix_tool=$5
work=$6

name=wine-end-to-end
if ! command -v wine >/dev/null || ! command -v wineboot >/dev/null; then
  echo "$name: SKIPPED, Wine is not installed (scripts/install-deps installs it)"
  exit 0
fi
# shellcheck source=module-run.sh
source "$(dirname "$0")/module-run.sh"
export WINEPREFIX=$BROOK_PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop_all() {
  # The module is Wine's child, not ours: found by the answers file only this run uses.
  pkill -f -- "--answers $work/answers.txt" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
}
trap stop_all EXIT

timeout 120 wineboot -i >"$work/wineboot.log" 2>&1 ||
  fail "wineboot failed: $(tail -n 3 "$work/wineboot.log")"
wineserver -w
"$tools/brook-host" install --wine >"$work/install.log" || fail "install --wine failed"
"$make_trays" "$work/trays" >/dev/null
printf '%s\n' continue yes "choose 1" "input 0" cancel "choose Borate Strip" yes \
  >"$work/answers.txt"

host() { # the Windows host under Wine, its output as it wrote it
  wine "$app/Runnel.exe" "$@" 2>>"$work/wine.log"
}
module_running() { ! flock -n "$BROOK_PREFIX/brookscan.lock" true 2>/dev/null; }

host start "C:\\calder\\brooksa\\brookscan.exe --answers $work/answers.txt 2 1 0 1" ||
  fail "the Windows host could not start the module"

request() { # LINE TRAY EVAL-ARGS...
  local line=$1 tray=$2
  shift 2
  host request "$line" --tray "Z:$work/trays/$tray" --tray "Z:$work/trays/$tray" \
    --timeout 120 >"$work/got.txt" || fail "no results for request \"$line\": $(tail -n 2 "$work/wine.log")"
  "$tools/brookscan-eval" "$@" "$work/trays/$tray" >"$work/expected.txt" 2>/dev/null ||
    fail "brookscan-eval failed on $tray"
  cmp -s "$work/got.txt" "$work/expected.txt" ||
    fail "request \"$line\": the Windows host got$(printf '\n'; cat -A "$work/got.txt")
brookscan-eval reads$(printf '\n'; cat -A "$work/expected.txt")"
}
request 1 chlorine-6way.bmp --sanitizer 1 --model 2 --no-left
request 2B bromine-borate.bmp --sanitizer 2 --model 2 --left "Borate Strip"
grep -q '^Bo,' "$work/got.txt" || fail "the Borate strip was not read"

# The registry the start sequence wrote, as a Windows program sees it while the wineserver
# runs and as the module sees it: the same, and there.
registry_values=(
  "HKLM|Software\\BrookIII|ScannerDevice"
  "HKCU|Software\\Microsoft\\Windows NT\\CurrentVersion\\TWAIN|Default Source"
  "HKCU|Software\\Fujitsu\\Scandall PRO Lite\\File|Prefix"
  "HKCU|Software\\Fujitsu\\Scandall PRO Lite\\File|Path"
  "HKCU|Software\\VB and VBA Program Settings\\Brook III Module\\Settings|OSNAME"
)
check_registry() { # WHEN
  local entry root key value windows module
  for entry in "${registry_values[@]}"; do
    IFS='|' read -r root key value <<<"$entry"
    windows=$(wine "$regtool" get "$root" "$key" "$value" 2>>"$work/wine.log" | tr -d '\r')
    module=$("$prefix_tool" --wine-helper "$tools/brook-wine.exe" "$BROOK_PREFIX" get "$root" "$key" "$value")
    [ "$windows" != "(none)" ] || fail "$1: Windows does not see $root\\$key\\$value"
    [ "$windows" = "$module" ] || fail "$1: $root\\$key\\$value is \"$windows\" to Windows, \"$module\" to the module"
  done
}
check_registry "while the module runs"
[ "$(wine "$regtool" get HKCU 'Software\Fujitsu\Scandall PRO Lite\File' Prefix 2>/dev/null | tr -d '\r')" = TESTOFF ] ||
  fail "the scan utility's file prefix is not TESTOFF"

relaunch=$(host close --timeout 60 | tr -d '\r') || fail "close failed"
[ "$relaunch" = $'Freshet.exe\tMinimizedFocus' ] || fail "returned to the host as: $relaunch"
for _ in $(seq 300); do
  module_running || break
  sleep 0.1
done
module_running && fail "the module did not end after the close"
log=$(tr -d '\r' <"$app/brook-host.log")
scans=$(grep -c $'\tNormalFocus\tC:\\\\calder\\\\brooksa\tRunnel.exe CLDR$' <<<"$log" || true)
[ "$scans" -eq 5 ] || fail "expected 5 scans in a normal window in the application folder, got $scans:
$log"
tail -n 1 <<<"$log" | grep -q $'\tMinimizedFocus\tC:\\\\calder\\\\brooksa\tFreshet.exe$' ||
  fail "the last start is not the return to the host, minimised: $(tail -n 1 <<<"$log")"
[ ! -e "$app/GOTEST.txt" ] || fail "the ready file outlived the module"

# Once the wineserver has written the registry back, the files hold the same values.
wineserver -w
check_registry "after the wineserver ended"
echo "$name: a Windows host under Wine started the module and got 2 results as brookscan-eval"
echo "  reads them; the module returned to it minimised; Windows and the module read the same"
echo "  start-sequence registry values, with the wineserver running and after"
