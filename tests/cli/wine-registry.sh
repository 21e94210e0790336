#!/usr/bin/env bash
# A Wine prefix shared by the module and Windows programs under Wine: a fresh prefix by
# wineboot; its registry, values written by each side read by the other and both sides' values
# kept when both write, first with no wineserver running while the module works (the module
# uses the files), then with one kept running (the module goes through its Windows helper);
# and a Windows host program the module starts, which runs under Wine in that prefix with its
# words and window state.
#   wine-registry.sh PREFIX_TOOL REGTOOL_EXE WINE_HELPER_EXE WORK
set -euo pipefail
prefix_tool=$1
regtool=$2
helper=$3
work=$4
fail() {
  echo "wine-registry: $*" >&2
  exit 1
}
if ! command -v wine >/dev/null || ! command -v wineboot >/dev/null; then
  echo "wine-registry: SKIPPED, Wine is not installed (scripts/install-deps installs it)"
  exit 0
fi
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A wineserver of this prefix left running would hold the test's output open.
trap 'wineserver -k 2>/dev/null || true' EXIT
timeout 120 wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 3 "$work/wineboot.log")"
# The wineserver holds the registry while it runs and writes it back when it ends.
wineserver -w
head -n 1 "$WINEPREFIX/system.reg" | grep -q '^WINE REGISTRY Version 2' || fail "not a Wine prefix"

windows() { # ACTION... : regtool under Wine, its output without carriage returns
  wine "$regtool" "$@" 2>>"$work/wine.log" | tr -d '\r'
}
module() { "$prefix_tool" --wine-helper "$helper" "$WINEPREFIX" "$@"; }
files_only() { "$prefix_tool" --wine-helper /nonexistent "$WINEPREFIX" "$@" 2>/dev/null; }
expect() { # WHAT GOT WANTED
  [ "$2" = "$3" ] || fail "$1: \"$2\", not \"$3\""
}

# The module writes with no wineserver running; a Windows program started afterwards reads.
module set HKLM 'Software\BrookIII' AppFolder 'C:\calder\brooksa "2"' || fail "the module could not write"
module set HKCU 'Software\VB and VBA Program Settings\Brook III Module\Settings' BLKADJ 120
expect "Windows reads the module's machine value" \
  "$(windows get HKLM 'Software\BrookIII' AppFolder)" 'C:\calder\brooksa "2"'
expect "Windows reads the module's user value" \
  "$(windows get HKCU 'Software\VB and VBA Program Settings\Brook III Module\Settings' BLKADJ)" 120

# A Windows program writes; once the wineserver has written the registry back, the module
# reads it, and what the module wrote before is still there.
windows set HKLM 'Software\BrookIII' FromWindows 'written under Wine' || fail "regtool set failed"
wineserver -w
expect "the module reads the Windows program's value" \
  "$(module get HKLM 'Software\BrookIII' FromWindows)" 'written under Wine'
expect "the module's value survives the wineserver's write-back" \
  "$(module get HKLM 'Software\BrookIII' AppFolder)" 'C:\calder\brooksa "2"'

# The module writes again over the file Wine wrote; both earlier values stay for Windows.
module set HKLM 'Software\BrookIII' ScannerDevice 'test:0'
expect "Windows reads the module's newest value" \
  "$(windows get HKLM 'Software\BrookIII' ScannerDevice)" 'test:0'
expect "Windows still reads its own value" \
  "$(windows get HKLM 'Software\BrookIII' FromWindows)" 'written under Wine'
wineserver -w
head -n 1 "$WINEPREFIX/system.reg" | grep -q '^WINE REGISTRY Version 2' ||
  fail "the machine registry is no longer in Wine's format"

# With a wineserver running, which holds the registry and writes the files back only when it
# ends: each side reads what the other wrote at once, and both sides' values reach the files.
expect "the module sees no wineserver" "$(module wineserver)" "not running"
wineserver -p &
for _ in $(seq 100); do
  [ "$(module wineserver)" = running ] && break
  sleep 0.1
done
expect "the module sees the wineserver" "$(module wineserver)" running
windows set HKCU 'Software\BrookIII' WhileRunning 'Windows, server running' ||
  fail "regtool set failed"
expect "the module reads a value Windows wrote while the wineserver runs" \
  "$(module get HKCU 'Software\BrookIII' WhileRunning)" 'Windows, server running'
module set HKCU 'Software\BrookIII' ModuleWhileRunning 'module, server running' ||
  fail "the module could not write while the wineserver runs"
expect "Windows reads what the module wrote while the wineserver runs" \
  "$(windows get HKCU 'Software\BrookIII' ModuleWhileRunning)" 'module, server running'
module set HKCU 'Software\BrookIII' WhileRunning 'module again' || fail "the module could not write"
expect "Windows reads the module's change of its own value" \
  "$(windows get HKCU 'Software\BrookIII' WhileRunning)" 'module again'
wineserver -k
wineserver -w
expect "the files keep the module's value once the wineserver has ended" \
  "$(files_only get HKCU 'Software\BrookIII' ModuleWhileRunning)" 'module, server running'
expect "the files keep the last write of a value both wrote" \
  "$(files_only get HKCU 'Software\BrookIII' WhileRunning)" 'module again'
expect "the files keep the values from before" \
  "$(files_only get HKLM 'Software\BrookIII' FromWindows)" 'written under Wine'

# The module starts a Windows host program by its Windows path, as it starts Runnel.exe.
mkdir -p "$WINEPREFIX/drive_c/app"
cp "$regtool" "$WINEPREFIX/drive_c/app/Runnel.exe"
module start 'C:\app' 'C:\app\Runnel.exe set HKCU Software\BrookIII Started "by the module"' 2 ||
  fail "the module could not start the Windows program"
for _ in $(seq 300); do
  [ "$(windows get HKCU 'Software\BrookIII' Started)" = "by the module" ] && break
  sleep 0.2
done
expect "the Windows program the module started wrote" \
  "$(windows get HKCU 'Software\BrookIII' Started)" "by the module"
wineserver -w
echo "wine-registry: values written by either side are read by the other, with and without a"
echo "  running wineserver, none lost; the module starts Windows programs under Wine"
