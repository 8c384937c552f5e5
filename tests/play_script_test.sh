#!/usr/bin/env bash
# ./play.sh against stand-ins for the package check, CMake and the game, in a copy of its folder:
# every argument reaches the game as given; a fresh folder is set up and built; a start with
# nothing changed runs neither the package check nor CMake; a change is only rebuilt; a failed
# rebuild goes through the whole set-up again.
set -euo pipefail
play=$(cd "$(dirname "$0")/.." && pwd)/play.sh
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
dir=$top/game  # the copy of the game's folder; the stand-ins and the log stay outside it
mkdir -p "$dir/scripts" "$dir/src" "$top/bin"
cp "$play" "$dir/play.sh"
echo 'int main() {}' > "$dir/src/main.cpp"
log=$top/log
cat > "$dir/scripts/deps.sh" <<EOF
#!/usr/bin/env bash
echo "deps \$*" >> "$log"
EOF
# cmake: configuring makes the cache; building makes a game that prints its arguments, one a
# line, or fails once when $PLAY_FAIL exists.
cat > "$top/bin/cmake" <<'EOF'
#!/usr/bin/env bash
case "$1" in
  -S) echo "configure" >> "$PLAY_LOG"; mkdir -p build; touch build/CMakeCache.txt ;;
  --build)
    echo "build" >> "$PLAY_LOG"
    [ -e "$PLAY_FAIL" ] && { rm "$PLAY_FAIL"; exit 1; }
    printf '#!/usr/bin/env bash\nprintf "%%s\\n" game "$@"\n' > build/qorv2000
    chmod +x build/qorv2000 ;;
esac
EOF
chmod +x "$dir/scripts/deps.sh" "$top/bin/cmake"
export PATH="$top/bin:$PATH" PLAY_LOG=$log PLAY_FAIL=$top/fail-build

failures=0
# start WHAT STEPS ARGS...: runs ./play.sh ARGS and checks the steps it took (blank-separated)
# and that the game got ARGS.
start() {
  local what=$1 steps=$2
  shift 2
  : > "$log"
  local out
  out=$("$dir/play.sh" "$@")
  local want
  want=$(printf '%s\n' game "$@")
  local took
  took=$(tr '\n' ' ' < "$log" | sed 's/ $//')
  if [ "$took" != "$steps" ]; then
    echo "FAIL $what: took '$took', wanted '$steps'"
    failures=$((failures + 1))
  fi
  if [ "$out" != "$want" ]; then
    echo "FAIL $what: the game got '$out', wanted '$want'"
    failures=$((failures + 1))
  fi
}

start "a fresh folder is set up and built" "deps play configure build" --scale 2
start "nothing changed: straight to the game" "" --version
start "arguments with blanks stay whole" "" "a b" "" c
# A source saved after the last build (the build put back in time: no wait for the clock).
touch -d '-10 seconds' "$dir/build/play.stamp"
touch "$dir/src/main.cpp"
start "a changed source is rebuilt, nothing more" "build" --help
start "and then not again" "" --scale 1.5
touch -d '-10 seconds' "$dir/build/play.stamp"
touch "$dir/src/main.cpp"
touch "$top/fail-build"
start "a failed rebuild sets up again" "build deps play configure build"
rm "$dir/build/qorv2000"
start "a missing game is set up again" "deps play configure build" x

[ "$failures" -eq 0 ] && echo "play.sh: every case passed"
exit "$((failures > 0))"
