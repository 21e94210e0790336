#!/usr/bin/env bash
# Real signals: SIGTERM, SIGINT and SIGHUP to a module waiting for requests, and SIGTERM to
# one in the middle of a request (its host never scans). Each time the module must end in
# order: exit status 128 + the signal, the ready file gone, an empty Close.txt for the host,
# no results.txt half written or left from the request, the lock free for the next copy,
# and no host started again.
#   stop-signals.sh TOOLS_DIR SANE_CONFIG_DIR WORK
set -euo pipefail
tools=$1
export SANE_CONFIG_DIR=$2
work=$3

name=stop-signals
# shellcheck source=module-run.sh
source "$(dirname "$0")/module-run.sh"

"$tools/brook-host" install >/dev/null || fail "install failed"
# A host that never scans: a request stays in flight until the signal.
rm -f "$app/Runnel.exe" "$app/Freshet.exe"
printf '#!/bin/sh\necho "$@" >>"%s/host.log"\n' "$work" >"$app/Runnel.exe"
chmod +x "$app/Runnel.exe"
cp "$app/Runnel.exe" "$app/Freshet.exe"

wait_for() { # FILE
  for _ in $(seq 300); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  fail "no $(basename "$1")"
}

# SIGNAL NUMBER [REQUEST]: scanner kind 0 (the command line "0") prepares nothing, so the
# tests start at once; a request asks for a left strip (none) and shows the timer.
stop() {
  local signal=$1 number=$2 request=${3:-}
  rm -f "$app/Close.txt" "$app/results.txt" "$work/host.log"
  printf '%s\n' continue cancel scan >"$work/answers.txt"
  "$tools/brookscan" --answers "$work/answers.txt" 0 2>"$work/brookscan.log" &
  module=$!
  wait_for "$app/GOTEST.txt"
  if [ -n "$request" ]; then
    printf '%s\r\n' "$request" >"$app/GoScan.txt"
    # In flight: the request taken and the host asked to scan.
    for _ in $(seq 300); do
      grep -q CLDR "$work/host.log" 2>/dev/null && break
      sleep 0.1
    done
    grep -q CLDR "$work/host.log" 2>/dev/null || fail "the request was not taken"
  fi
  kill -"$signal" "$module"
  local status=0
  wait "$module" || status=$?
  module=
  [ "$status" -eq $((128 + number)) ] || fail "SIG$signal: exit status $status, not $((128 + number))"
  grep -q "stopped by SIG$signal" "$work/brookscan.log" || fail "SIG$signal was not said"
  [ ! -e "$app/GOTEST.txt" ] || fail "SIG$signal: the ready file was left"
  [ -f "$app/Close.txt" ] && [ ! -s "$app/Close.txt" ] || fail "SIG$signal: no empty Close.txt"
  [ ! -e "$app/results.txt" ] || fail "SIG$signal: a results file was written"
  flock -n "$BROOK_PREFIX/brookscan.lock" true || fail "SIG$signal: the lock is still held"
  if grep -q -- '-e\|Freshet' "$work/host.log" 2>/dev/null; then
    fail "SIG$signal: the host was started again"
  fi
}

stop TERM 15
stop INT 2
stop HUP 1
stop TERM 15 1
echo "stop-signals: SIGTERM, SIGINT and SIGHUP end the module in order, also during a request"
