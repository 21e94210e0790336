#!/usr/bin/env bash
# The module with a host it did not make: a shell script in Runnel.exe's place writes each scan
# straight into testoff.bmp in three pieces 300 ms apart, and this script, as the host, opens
# every hand-off file by its exact name only. One request must come back as brookscan-eval
# reads the tray, under the names "GOTEST.txt" and "results.txt" (an old "RESULTS.TXT" gone, a
# link in its place replaced and its target untouched).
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
# A scan left immutable by a failed run could not be removed with the run's folder.
trap 'chattr -i "$app/testoff.bmp" 2>/dev/null; cleanup' EXIT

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

# A scan that cannot be deleted (the immutable flag, where the file system and our rights
# allow it) must never be read as the next one.
touch "$work/probe"
held_scan=
chattr +i "$work/probe" 2>/dev/null && chattr -i "$work/probe" && held_scan=yes
# The old scan that cannot be deleted and its request without results are told; the empty
# request is met twice (the window's load starts the tests again after the cycle's error path,
# and the file is still there), then the close is told.
{
  printf '%s\n' continue yes "choose 1" "input 0" cancel
  [ -n "$held_scan" ] && printf '%s\n' cancel ok ok
  printf '%s\n' ok ok ok
} >"$work/answers.txt"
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
# What the results must replace: a twin in other case, and a link to a file outside the folder.
echo old >"$app/RESULTS.TXT"
echo secret >"$work/secret.txt"
chmod 600 "$work/secret.txt"
ln -s "$work/secret.txt" "$app/results.txt"
printf '1\r\n' >"$app/GoScan.txt"
for _ in $(seq 1200); do
  [ -f "$app/results.txt" ] && [ ! -L "$app/results.txt" ] && break
  sleep 0.1
done
[ -L "$app/results.txt" ] && fail "no results.txt after 120 s"
[ "$(cat "$work/secret.txt")" = secret ] || fail "the results were written through the link"
"$tools/brookscan-eval" --sanitizer 1 --model 2 --no-left "$work/trays/chlorine-6way.bmp" \
  >"$work/expected.txt" 2>/dev/null || fail "brookscan-eval failed"
cmp -s "$app/results.txt" "$work/expected.txt" ||
  fail "the host got$(printf '\n'; cat -A "$app/results.txt")
brookscan-eval reads$(printf '\n'; cat -A "$work/expected.txt")"
[ ! -e "$app/RESULTS.TXT" ] || fail "an old RESULTS.TXT was left beside results.txt"
[ "$(grep -c '^CLDR$' "$work/host.log")" -ge 2 ] || fail "the two passes did not scan"

if [ -n "$held_scan" ]; then
  chattr +i "$app/testoff.bmp"
  rm -f "$app/results.txt"
  printf '1\r\n' >"$app/GoScan.txt"
  wait_for "$app/results.txt" 120
  sleep 0.5
  chattr -i "$app/testoff.bmp"
  [ "$(cat "$app/results.txt")" = $'\r' ] ||
    fail "a request whose scan could not be taken got$(printf '\n'; cat -A "$app/results.txt")"
  grep -qF 'The last scan c:/calder/brooksa\testoff.bmp could not be deleted' \
    "$work/brookscan.log" || fail "the old scan that could not be deleted was not told"
else
  echo "slow-host: the immutable flag cannot be set here; the undeletable scan is not tried"
fi

# An empty request: error 62, the cycle returns (twice), the module closes as CLOSE does.
: >"$app/GoScan.txt"
module_ends 60 "the empty request"
grep -q 'Input past end of file' "$work/brookscan.log" || fail "no error 62 for the empty request"
grep -qF 'The host could not be told that the module closed: "Done" could not be written' \
  "$work/brookscan.log" || fail "the Close.txt that could not be written was not told"
echo "slow-host: a scan written in pieces read whole; exact names; an unwritable Close.txt told"
