#!/usr/bin/env bash
# The stand-in host scans from the scanner the operator chose in the module's scanner check
# (ScannerDevice under HKEY_LOCAL_MACHINE\Software\BrookIII) when brook-host.ini names none,
# from the ini's device when it does, and gives a white tray without either.
#   host-scans-chosen-scanner.sh TOOLS_DIR SANE_CONFIG_DIR WORK
set -euo pipefail
tools=$1
export SANE_CONFIG_DIR=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export BROOK_PREFIX=$work/prefix
app=$BROOK_PREFIX/drive_c/calder/brooksa

fail() {
  echo "host-scans-chosen-scanner: $*" >&2
  exit 1
}

# The width and height of the scan the host writes.
scan() {
  rm -f "$app/testoff.bmp"
  (cd "$app" && ./Runnel.exe CLDR) || fail "the host's scan failed"
  od -An -t d4 -j 18 -N 8 "$app/testoff.bmp" | tr -s ' ' | sed 's/^ //'
}

"$tools/brook-host" install >/dev/null || fail "install failed"
[ "$(scan)" = "220 324" ] || fail "without a scanner the host writes the white tray"

printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\BrookIII]\r\n"ScannerDevice"="test:0"\r\n' \
  >"$BROOK_PREFIX/system.reg"
chosen=$(scan)
[ "$chosen" != "220 324" ] || fail "the operator's scanner (test:0) was not used"

# A device the ini names comes first, even one that is not there (then a white tray).
printf 'device=test:9\r\n' >"$app/brook-host.ini"
[ "$(scan 2>/dev/null)" = "220 324" ] || fail "brook-host.ini's device does not come first"
echo "host-scans-chosen-scanner: the ini's device, else the operator's scanner, else a white tray"
