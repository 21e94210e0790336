#!/usr/bin/env bash
# The linker's side of the layer rule: no layer's library needs a symbol that only a layer
# above it defines. The include check sees the source; this sees what the objects call,
# including a declaration written by hand instead of an include.
#   layer-symbols.sh SRC_BUILD_DIR      (the build folder of src/, holding libbrook_*.a)
set -euo pipefail
dir=$1
layers=(vb platform core settings catalogue scanner colour session app ui)
failed=0
for ((i = 0; i < ${#layers[@]}; i++)); do
  below_and_here=$(mktemp)
  above=$(mktemp)
  for ((j = 0; j < ${#layers[@]}; j++)); do
    lib=$dir/libbrook_${layers[j]}.a
    [ -f "$lib" ] || { echo "layer-symbols: $lib is missing" >&2; exit 1; }
    if ((j > i)); then
      nm -g --defined-only "$lib" 2>/dev/null | awk 'NF == 3 { print $3 }' >>"$above"
    fi
  done
  nm -u "$dir/libbrook_${layers[i]}.a" 2>/dev/null | awk 'NF == 2 { print $2 }' | sort -u >"$below_and_here"
  upward=$(sort -u "$above" | comm -12 - "$below_and_here")
  if [ -n "$upward" ]; then
    echo "layer-symbols: ${layers[i]} calls what only a layer above defines:" >&2
    echo "$upward" | c++filt | sed 's/^/  /' >&2
    failed=1
  fi
  rm -f "$below_and_here" "$above"
done
[ "$failed" -eq 0 ] && echo "layer-symbols: no layer calls a layer above it"
exit "$failed"
