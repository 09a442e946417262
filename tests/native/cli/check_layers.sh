#!/usr/bin/env bash
# The native folders are layers: each may include only folders below it in
# this list (and the compiled-in configuration, native/config). Prints every
# include that points upward and fails when there is one.
set -euo pipefail
src=${1:?usage: check_layers.sh native/src}
layers=(app selftest services overlay storage platform shell base)
status=0
for i in "${!layers[@]}"; do
  folder=${layers[$i]}
  above=("${layers[@]:0:$i}")
  [ -d "$src/$folder" ] || { echo "missing folder $folder"; status=1; continue; }
  for f in "$src/$folder"/*; do
    while IFS= read -r inc; do
      target=${inc%%/*}
      for a in "${above[@]}"; do
        if [ "$target" = "$a" ]; then echo "$f includes $inc: $a lies above $folder"; status=1; fi
      done
    done < <(sed -n 's/^#include "\([a-z_]*\/[^"]*\)".*/\1/p' "$f")
  done
done
# Every folder of native/src is one of the layers.
for d in "$src"/*/; do
  name=$(basename "$d")
  printf '%s\n' "${layers[@]}" | grep -qx "$name" || { echo "folder $name is in no layer"; status=1; }
done
exit $status
