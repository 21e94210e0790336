#!/usr/bin/env bash
# A second copy says that the module is already running, and nothing else: not even the
# registry's problems, which are the running copy's to tell.
#   second-copy.sh BROOKSCAN WORK
set -euo pipefail
brookscan=$1
work=$2
rm -rf "$work"
mkdir -p "$work/prefix"
export BROOK_PREFIX=$work/prefix
printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\nnot a registry line\n' >"$BROOK_PREFIX/user.reg"
echo ok >"$work/answers.txt"
# flock holds the lock the way a running copy does.
flock "$BROOK_PREFIX/brookscan.lock" "$brookscan" --answers "$work/answers.txt" 2 1 \
  2>"$work/stderr.txt" || { cat "$work/stderr.txt" >&2; exit 1; }
expected='answers: message "The BROOKIII scanner program is already running!" -> ok'
if [ "$(cat "$work/stderr.txt")" != "$expected" ]; then
  echo "second-copy: expected only the already-running message, got:" >&2
  cat "$work/stderr.txt" >&2
  exit 1
fi
echo "second-copy: one message"
