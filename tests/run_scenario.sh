#!/usr/bin/env bash
# Runs one scenario script in a fresh folder: run_scenario.sh QORV_SCRIPT SCRIPT.qs CREDITS
set -euo pipefail
runner=$1 script=$2 credits=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$credits" "$dir/credits.txt"
ini=${script%.qs}.ini
[ -f "$ini" ] && cp "$ini" "$dir/qorv.ini"
cd "$dir"
SDL_VIDEODRIVER=dummy "$runner" --dir "$dir" "$script"
