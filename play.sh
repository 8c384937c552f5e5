#!/usr/bin/env bash
# Installs what is missing, builds the game in build/ (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQORV_TESTS=OFF -DQORV_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target qorv2000
exec build/qorv2000
