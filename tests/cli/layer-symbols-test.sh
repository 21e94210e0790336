#!/usr/bin/env bash
# layer-symbols.sh on the real libraries, then on a made-up set where core calls a function
# only session defines: the first must pass, the second must be refused with the name.
#   layer-symbols-test.sh SCRIPT SRC_BUILD_DIR WORK
set -euo pipefail
script=$1
libraries=$2
work=$3
bash "$script" "$libraries"

rm -rf "$work" && mkdir -p "$work"
cd "$work"
for layer in vb platform core settings catalogue scanner colour session app ui; do
  echo "void ${layer}_own() {}" >"$layer.cpp"
done
echo 'void session_only(); void core_calls_up() { session_only(); }' >>core.cpp
echo 'void session_only() {}' >>session.cpp
for layer in vb platform core settings catalogue scanner colour session app ui; do
  c++ -c "$layer.cpp" -o "$layer.o"
  ar rcs "libbrook_$layer.a" "$layer.o"
done
if said=$(bash "$script" "$work" 2>&1); then
  echo "layer-symbols.sh let core call session" >&2
  exit 1
fi
grep -q 'core calls what only a layer above defines' <<<"$said" || { echo "$said" >&2; exit 1; }
grep -q 'session_only()' <<<"$said" || { echo "$said" >&2; exit 1; }
echo "layer-symbols: an upward call is refused by name"
