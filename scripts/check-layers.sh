#!/usr/bin/env bash
# Fails when a folder of src/ includes a header of a folder that does not stand below it in
# src/layers.txt (the linker cannot see what a header does inline). Usage: check-layers.sh [SRC]
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
table="$src/layers.txt"

declare -A below=()
layers=()
while IFS= read -r line; do
  [[ "$line" =~ ^([a-z]+):(.*)$ ]] || continue
  layers+=("${BASH_REMATCH[1]}")
  below[${BASH_REMATCH[1]}]="${BASH_REMATCH[2]}"
done <"$table"

# Every folder a layer may include: itself and, through the table, all that it stands on.
reach() {
  local -A seen=()
  local todo=("$1") layer lower
  while ((${#todo[@]})); do
    layer="${todo[0]}"
    todo=("${todo[@]:1}")
    [[ -n "${seen[$layer]:-}" ]] && continue
    seen[$layer]=1
    for lower in ${below[$layer]:-}; do todo+=("$lower"); done
  done
  echo "${!seen[@]}"
}

status=0
for layer in "${layers[@]}"; do
  [[ -d "$src/$layer" ]] || { echo "src/layers.txt names $layer, which is no folder of src/" >&2; status=1; continue; }
  allowed=" $(reach "$layer") "
  while IFS=: read -r file number text; do
    folder=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z_]+)\/.*/\1/' <<<"$text")
    [[ " ${layers[*]} " == *" $folder "* ]] || continue
    if [[ "$allowed" != *" $folder "* ]]; then
      echo "${file#"$src"/}:$number: $layer includes $folder, which src/layers.txt does not put below it" >&2
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$src/$layer" || true)
done
for folder in "$src"/*/; do
  folder=$(basename "$folder")
  [[ " ${layers[*]} " == *" $folder "* ]] || { echo "src/$folder is in no layer of src/layers.txt" >&2; status=1; }
done
exit $status
