#!/usr/bin/env bash
# Runs one scenario script in a fresh folder:
#   run_scenario.sh QORV_SCRIPT SCRIPT.qs CREDITS [ROW] [OPTION...]
# (options such as --check-damage go to the runner)
# SCRIPT.ini beside the script is the starting qorv.ini; SCRIPT.out beside it, when present, is
# the exact output the run must print (message boxes, get, calls, pixel lines).
# SCRIPT.table beside it makes the script a table of cases: its first line names the columns,
# each further line is one case (blank-separated values, '#' starts a comment), and ROW (1 for
# the first case) is run with every $COLUMN in the script and the .ini replaced by its value.
set -euo pipefail
runner=$1 script=$2 credits=$3
shift 3
row=
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  row=$1
  shift
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$credits" "$dir/credits.txt"
ini=${script%.qs}.ini
[ -f "$ini" ] && cp "$ini" "$dir/qorv.ini"
expected=${script%.qs}.out
if [ -n "$row" ]; then
  # Fill the script and the .ini with the case; pictures are still found beside the original.
  mapfile -t lines < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "${script%.qs}.table")
  read -r -a names <<< "${lines[0]}"
  read -r -a values <<< "${lines[$row]:?no row $row in ${script%.qs}.table}"
  [ "${#names[@]}" -eq "${#values[@]}" ] || { echo "row $row has ${#values[@]} values for ${#names[@]} columns" >&2; exit 2; }
  filled=$dir/case.qs
  cp "$script" "$filled"
  export QORV_SHOTS_DIR=${QORV_SHOTS_DIR:-$(dirname "$script")}
  for i in "${!names[@]}"; do
    value=$(printf '%s' "${values[$i]}" | sed 's/[&/\]/\\&/g')
    sed -i "s/\\\$${names[$i]}\\b/$value/g" "$filled"
    [ -f "$dir/qorv.ini" ] && sed -i "s/\\\$${names[$i]}\\b/$value/g" "$dir/qorv.ini"
  done
  echo "case $row: ${lines[$row]}"
  script=$filled
fi
cd "$dir"
if [ -f "$expected" ]; then
  SDL_VIDEODRIVER=dummy "$runner" --dir "$dir" "$@" "$script" > "$dir/actual.out"
  diff -u "$expected" "$dir/actual.out"
else
  SDL_VIDEODRIVER=dummy "$runner" --dir "$dir" "$@" "$script"
fi
