# Sourced by the scripts that run the module as a host would. Before sourcing, set `name` (for
# messages) and `work`; afterwards `work` is a folder of this run's own, BROOK_PREFIX its
# prefix, `app` the application folder, and a module whose pid is in `module` is stopped
# however the script ends. `fail MESSAGE` says what went wrong, runs `on_failure` when the
# script defines it, shows the module's log and ends the script.

# A folder of this run's own: a module left running by an earlier, interrupted run keeps
# polling its old folder, not this one.
mkdir -p "$(dirname "$work")"
rm -rf "$work".*
work=$(mktemp -d "$work.XXXXXX")
mkdir -p "$work/trays"
export BROOK_PREFIX=$work/prefix
app=$BROOK_PREFIX/drive_c/calder/brooksa
module=
cleanup() {
  [ -n "$module" ] && kill "$module" 2>/dev/null
  return 0
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  echo "$name: $*" >&2
  if declare -F on_failure >/dev/null; then
    on_failure
  fi
  [ -f "$work/brookscan.log" ] && sed 's/^/  brookscan: /' "$work/brookscan.log" >&2
  exit 1
}
# Waits up to SECONDS for the module to end by itself and checks it ended well; WHAT says what
# should have ended it.
module_ends() { # SECONDS WHAT
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$module" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$module" 2>/dev/null && fail "$2 did not end the module"
  wait "$module" || fail "brookscan ended with status $?"
  module=
}
