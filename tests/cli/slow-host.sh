#!/usr/bin/env bash
# The module with a host it did not make: a shell script in Runnel.exe's place writes each scan
# straight into testoff.bmp in three pieces 300 ms apart, and this script, as the host, opens
# every hand-off file by its exact name only. One request must come back as brookscan-eval
# reads the tray, under the names "GOTEST.txt" and "results.txt" (an old "RESULTS.TXT" gone).
# Then an empty request takes the cycle's error path, the module closes, and a Close.txt it
# cannot write (a folder in its place) is told instead of passed over.
#   slow-host.sh TOOLS_DIR MAKE_SAMPLE_TRAYS SANE_CONFIG_DIR WORK
set -euo pipefail
tools=$1
make_trays=$2
export SANE_CONFIG_DIR=$3
work=$4

name=slow-host
# shellcheck source=module-run.sh
source "$(dirname "$0")/module-run.sh"

"$tools/brook-host" install >/dev/null || fail "install failed"
"$make_trays" "$work/trays" >/dev/null

# The host: every scan is the six-way tray, written in three pieces.
rm -f "$app/Runnel.exe"
cat >"$app/Runnel.exe" <<SCRIPT
#!/usr/bin/env bash
echo "\$*" >>"$work/host.log"
[ "\$*" = CLDR ] || exit 0
tray="$work/trays/chlorine-6way.bmp"
size=\$(stat -c %s "\$tray")
third=\$((size / 3))
head -c "\$third" "\$tray" >testoff.bmp
sleep 0.3
head -c "\$((2 * third))" "\$tray" | tail -c "\$third" >>testoff.bmp
sleep 0.3
tail -c "\$((size - 2 * third))" "\$tray" >>testoff.bmp
SCRIPT
chmod +x "$app/Runnel.exe"

# The empty request is met twice (the window's load starts the tests again after the cycle's
# error path, and the file is still there), then the close is told.
printf '%s\n' continue yes "choose 1" "input 0" cancel ok ok ok >"$work/answers.txt"
echo old >"$app/RESULTS.TXT"
mkdir "$app/Close.txt" # a Close.txt the module cannot write

"$tools/brookscan" --answers "$work/answers.txt" 2 1 0 1 2>"$work/brookscan.log" &
module=$!

# Exact names only, as a host on a case-sensitive file system opens them.
wait_for() { # FILE SECONDS
  for _ in $(seq $(($2 * 10))); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  fail "no $(basename "$1") after $2 s; the folder holds: $(ls "$app" | tr '\n' ' ')"
}
wait_for "$app/GOTEST.txt" 120
printf '1\r\n' >"$app/GoScan.txt"
wait_for "$app/results.txt" 120
sleep 0.5
"$tools/brookscan-eval" --sanitizer 1 --model 2 --no-left "$work/trays/chlorine-6way.bmp" \
  >"$work/expected.txt" 2>/dev/null || fail "brookscan-eval failed"
cmp -s "$app/results.txt" "$work/expected.txt" ||
  fail "the host got$(printf '\n'; cat -A "$app/results.txt")
brookscan-eval reads$(printf '\n'; cat -A "$work/expected.txt")"
[ ! -e "$app/RESULTS.TXT" ] || fail "an old RESULTS.TXT was left beside results.txt"
[ "$(grep -c '^CLDR$' "$work/host.log")" -ge 2 ] || fail "the two passes did not scan"

# An empty request: error 62, the cycle returns (twice), the module closes as CLOSE does.
: >"$app/GoScan.txt"
module_ends 60 "the empty request"
grep -q 'Input past end of file' "$work/brookscan.log" || fail "no error 62 for the empty request"
grep -qF 'The host could not be told that the module closed: "Done" could not be written' \
  "$work/brookscan.log" || fail "the Close.txt that could not be written was not told"
echo "slow-host: a scan written in pieces read whole; exact names; an unwritable Close.txt told"
