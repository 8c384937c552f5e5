#!/usr/bin/env bash
# Runs one scenario script in a fresh folder: run_scenario.sh QORV_SCRIPT SCRIPT.qs CREDITS [OPTION...]
# (options such as --check-damage go to the runner)
# SCRIPT.ini beside the script is the starting qorv.ini; SCRIPT.out beside it, when present, is
# the exact output the run must print (message boxes, get, calls, pixel lines).
set -euo pipefail
runner=$1 script=$2 credits=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$credits" "$dir/credits.txt"
ini=${script%.qs}.ini
[ -f "$ini" ] && cp "$ini" "$dir/qorv.ini"
expected=${script%.qs}.out
cd "$dir"
if [ -f "$expected" ]; then
  SDL_VIDEODRIVER=dummy "$runner" --dir "$dir" "$@" "$script" > "$dir/actual.out"
  diff -u "$expected" "$dir/actual.out"
else
  SDL_VIDEODRIVER=dummy "$runner" --dir "$dir" "$@" "$script"
fi
