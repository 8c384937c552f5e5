#!/usr/bin/env bash
# Starts the game, passing on every argument (./play.sh --scale 2). On a fresh machine it first
# installs what is missing and builds the game in build/ (Release); once built, a start with
# nothing changed since goes straight to the game, and a change is rebuilt without asking the
# package manager or configuring again (CMake does that itself when a CMakeLists.txt changed).
set -euo pipefail
cd "$(dirname "$0")"
program=build/qorv2000
# Made when a build begins and kept when it succeeds: what changed after it calls for a build.
stamp=build/play.stamp

changed_since_built() {
  [ ! -f "$stamp" ] ||
    [ -n "$(find . \( -path './build*' -o -path ./.git \) -prune -o -type f -newer "$stamp" -print -quit)" ]
}

build_game() {
  touch build/play.stamp.new
  cmake --build build -j"$(nproc)" --target qorv2000 || return 1  # set -e does not hold under ||
  mv build/play.stamp.new "$stamp"
}

full_build() {
  scripts/deps.sh play
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQORV_TESTS=OFF -DQORV_BENCH=OFF >/dev/null
  build_game
}

if [ ! -f build/CMakeCache.txt ] || [ ! -x "$program" ]; then
  full_build
elif changed_since_built; then
  # A build that fails here may miss a package removed since: the whole set-up once more.
  build_game || full_build
fi
exec "$program" "$@"
