#!/usr/bin/env bash
# The module serving a host with real processes: brook-host installs the sample data into a
# fresh prefix, brookscan starts as the host starts it (kind 2: two passes a request, answers
# from a file), two requests go through brook-host (one with a Borate strip on the left),
# then the close. The host must get what brookscan-eval reads from the same trays, and the
# module must start the host again as it ends.
#   host-end-to-end.sh TOOLS_DIR MAKE_SAMPLE_TRAYS SANE_CONFIG_DIR WORK
set -euo pipefail
tools=$1
make_trays=$2
export SANE_CONFIG_DIR=$3
work=$4

name=host-end-to-end
# shellcheck source=module-run.sh
source "$(dirname "$0")/module-run.sh"

"$tools/brook-host" install >/dev/null || fail "install failed"
"$make_trays" "$work/trays" >/dev/null
printf '%s\n' continue yes "choose 1" "input 0" cancel "choose Borate Strip" yes \
  >"$work/answers.txt"

"$tools/brookscan" --answers "$work/answers.txt" 2 1 0 1 2>"$work/brookscan.log" &
module=$!

request() { # LINE TRAY EVAL-ARGS...
  local line=$1 tray=$2
  shift 2
  "$tools/brook-host" request "$line" --tray "$work/trays/$tray" --tray "$work/trays/$tray" \
    --timeout 120 >"$work/got.txt" || fail "no results for request \"$line\""
  "$tools/brookscan-eval" "$@" "$work/trays/$tray" >"$work/expected.txt" 2>/dev/null ||
    fail "brookscan-eval failed on $tray"
  cmp -s "$work/got.txt" "$work/expected.txt" ||
    fail "request \"$line\": the host got$(printf '\n'; cat -A "$work/got.txt")
brookscan-eval reads$(printf '\n'; cat -A "$work/expected.txt")"
  grep -q $'\r' "$work/got.txt" || fail "results.txt lines must end with CR LF"
}

request 1 chlorine-6way.bmp --sanitizer 1 --model 2 --no-left
request 2B bromine-borate.bmp --sanitizer 2 --model 2 --left "Borate Strip"
grep -q '^Bo,' "$work/got.txt" || fail "the Borate strip was not read"

relaunch=$("$tools/brook-host" close --timeout 60) || fail "close failed"
wait "$module" || fail "brookscan ended with status $?"
module=
[ "$relaunch" = $'Freshet.exe\tMinimizedFocus' ] || fail "relaunched: $relaunch"
last=$(tail -n 1 "$app/brook-host.log")
case $last in
  *$'\tMinimizedFocus\t'"$app"$'\tFreshet.exe') ;;
  *) fail "the log's last start is not the return to the host in the application folder: $last" ;;
esac
# Every start of the host ran in the application folder.
outside=$(awk -F'\t' -v app="$app" '$3 != app' "$app/brook-host.log")
[ -z "$outside" ] || fail "host starts outside the application folder: $outside"
scans=$(grep -c $'\tNormalFocus\t.*Runnel.exe CLDR$' "$app/brook-host.log")
[ "$scans" -eq 5 ] || fail "expected 5 scans (the final warm-up run and two passes of two requests), got $scans"
[ ! -e "$app/GOTEST.txt" ] || fail "the ready file outlived the module"

# The next session, with a ready file an earlier run left (as a killed module leaves it): the
# host waits for the new module's own, so its first request is not lost.
touch "$app/GOTEST.txt"
printf '%s\n' continue yes "choose 1" "input 0" cancel >"$work/answers2.txt"
"$tools/brookscan" --answers "$work/answers2.txt" 2 1 0 1 2>"$work/brookscan.log" &
module=$!
request 1 chlorine-6way.bmp --sanitizer 1 --model 2 --no-left
"$tools/brook-host" close --timeout 60 >/dev/null || fail "the second close failed"
wait "$module" || fail "brookscan ended with status $?"
module=
echo "host-end-to-end: 2 requests answered as brookscan-eval reads them; the host was started again;"
echo "  the next session's first request waited for that session's own ready file"
