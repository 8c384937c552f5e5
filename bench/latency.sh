#!/usr/bin/env bash
# The latency bench: how long after a pointer motion enters the X server the paddle is drawn at
# its new place, for Qorv 2000 in play, Qorv 2000 with the ball waiting on the paddle, Debian's
# lbreakout2 in play, a bare Xlib client drawing a bar at every motion (the floor) and the bench
# drawing the bar itself (the null run: its own overhead), one after the other in one run, each
# under its own Xvfb -shmem, the programs run as an ordinary user as players run them. Prints
# median, p90, p99 and max in ms over random jumps and over a smooth sweep (bench/latency.cpp).
#
#   bench/latency.sh [--game PATH]... [--jumps N] [--sweep-seconds S] [--key-presses N] [--pad-presses N]
#                    [--seed N] [CASE...]
#                         CASE: null floor qorv2000 waiting lbreakout2 (default all, in this order)
#   --game PATH: a qorv2000 binary to measure (default: a Release build made in build-lat/); given
#   twice or more (an old and a new build), each game's rows are measured in the same run.
#   --key-presses N: our game's cases also press Right or Left N times with the paddle at rest,
#   from the key going down to the paddle drawn elsewhere (default 0: none).
#   --pad-presses N: the same with the game's test pad (QORV2000_TEST_PAD, a FIFO): the d-pad and
#   the left stick at full tilt by turns, from the line written to the paddle drawn elsewhere.
#
# Samples, logs and the table go to build-lat/latency-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-lat
games=()
jumps=300
sweep_seconds=20
key_presses=0
pad_presses=0
seed=$(date +%s)
cases=()
while [ $# -gt 0 ]; do
  case $1 in
    --game) games+=("$(realpath "$2")"); shift 2 ;;
    --jumps) jumps=$2; shift 2 ;;
    --sweep-seconds) sweep_seconds=$2; shift 2 ;;
    --key-presses) key_presses=$2; shift 2 ;;
    --pad-presses) pad_presses=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    null | floor | qorv2000 | waiting | lbreakout2) cases+=("$1"); shift ;;
    *) echo "usage: bench/latency.sh [--game PATH]... [--jumps N] [--sweep-seconds S] [--key-presses N]" \
            "[--pad-presses N] [--seed N]" \
            "[null|floor|qorv2000|waiting|lbreakout2]..." >&2
       exit 2 ;;
  esac
done
[ ${#cases[@]} -gt 0 ] || cases=(null floor qorv2000 waiting lbreakout2)

# --- Set-up ----------------------------------------------------------------------------------------
"$root/scripts/deps.sh" bench
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG" \
  -DQORV_TESTS=OFF -DQORV_BENCH=ON >/dev/null
targets=(--target latency)
[ ${#games[@]} -gt 0 ] || targets+=(--target qorv2000)
cmake --build "$build" -j2 "${targets[@]}" >/dev/null
[ ${#games[@]} -gt 0 ] || games=("$build/qorv2000")
# A run for each case, and for each game in our game's cases: qorv2000:0, qorv2000:1 ...
runs=()
for c in "${cases[@]}"; do
  if [ "$c" = qorv2000 ] || [ "$c" = waiting ]; then
    for i in "${!games[@]}"; do runs+=("$c:$i"); done
  else
    runs+=("$c")
  fi
done
bench=$build/latency
results=$build/latency-results
rm -rf "$results"
mkdir -p "$results"

# The programs run as the player: nobody when the bench runs as root.
player=()
[ "$(id -u)" -ne 0 ] || player=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# --- Helpers -------------------------------------------------------------------------------------
# A fresh Xvfb whose screen lives in a shared memory segment; sets DISPLAY, xvfb_pid and shmid.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -shmem -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && grep -q 'shmid' "$work/xvfb.log" && break; sleep 0.05; done
  export DISPLAY=:$(head -n1 "$work/display")
  shmid=$(sed -n 's/.*screen 0 shmid \([0-9]*\).*/\1/p' "$work/xvfb.log")
  [ -n "$shmid" ] || { echo "Xvfb printed no shmid: $(cat "$work/xvfb.log")" >&2; exit 1; }
}

# Ends a process by its id: a polite request first, then SIGKILL.
end_process() {
  kill -TERM "$1" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
}

# Starts a program as the player with a home of its own; sets pid.
launch() {
  local home=$work/home
  mkdir -p "$home"
  [ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$work"
  (cd "$work" && HOME=$home exec "${player[@]}" "$@") >>"$work/program.log" 2>&1 &
  pid=$!
}

# shellcheck source=bench/x_drive.sh
. "$root/bench/x_drive.sh"

# --- Each case: how to start it, its window and the bench's options --------------------------------
# Our game: New Game! on the main menu opens the field; a click launches the ball. In play the bench
# clicks before each jump (a lost ball comes back at once) and taps F8 (ten lives) every 2 s.
qorv2000_start() {
  mkdir -p "$work/game"
  local game=${games[${name#*:}]}
  cp "$game" "$root/data/credits.txt" "$work/game/"
  pad=()
  if [ "$left_pads" -gt 0 ]; then
    mkfifo "$work/pad"
    pad=(env "QORV2000_TEST_PAD=$work/pad")
  fi
  launch "${pad[@]}" "$work/game/$(basename "$game")"
  qorv2000_new_game
  window=$field
  move_in "$window" 290 270
  # The pointer rides well above the paddle (row 363): the game sends a pointer over the paddle to
  # screen row 300.
  options=(--y 270)
  [ "$left_pads" -eq 0 ] || options+=(--pad "$work/pad")
  if [ "${name%%:*}" = qorv2000 ]; then
    xdotool sleep 0.2 click 1
    options+=(--click --key F8)
  fi
  sleep 0.5
}
waiting_start() { qorv2000_start; }

# lbreakout2 as it comes (Medium, relative motion), on a level set of one level: the first level of
# its own set with no extras in it, so nothing falls that changes the paddle's size or look (or
# darkens the field) in the middle of a run. Clicks launch the ball; a game over ends the bench's
# run with status 3 and the game starts again for what is left.
lbreakout2_start() {
  mkdir -p "$work/home/.lgames/lbreakout2-levels"
  awk 'BEGIN {state = 0}
       /^Level:/ {state++}
       state > 1 {exit}
       /^Bonus:/ {print; bonus = 1; next}
       bonus && length($0) == 14 {gsub(/./, "."); print; next}
       {print}' /usr/share/games/lbreakout2/levels/LBreakout2 >"$work/home/.lgames/lbreakout2-levels/Bench"
  launch /usr/games/lbreakout2
  window=$(xdotool search --sync --onlyvisible --class lbreakout2 | head -n1)
  sleep 2
  # Local Game, Start AddOn, the last page of the list of sets: its last entry is the home set.
  xdotool mousemove 181 270 click 1 sleep 0.7 mousemove 181 296 click 1 sleep 0.7
  xdotool mousemove 100 56 click 1 sleep 0.5 mousemove 70 398 click 1
  # The level's title fades out before the paddle is looked for.
  sleep 3
  options=(--y 300 --x-range 90 550 --click)
}

floor_start() {
  cp "$bench" "$work/"
  launch "$work/latency" floor
  window=$(xdotool search --sync --onlyvisible --name '^latency_floor$' | head -n1)
  options=()
}

# --- Runs ----------------------------------------------------------------------------------------
count() { grep -c "$1" "$2" 2>/dev/null || true; }

for name in "${runs[@]}"; do
  echo "Running $name: $jumps jumps, ${sweep_seconds} s of sweep..." >&2
  samples=$results/${name/:/-}.samples
  : >"$samples"
  starts=0
  while :; do
    left_jumps=$((jumps - $(count '^jump ' "$samples")))
    left_sweep=$((sweep_seconds - $(count '^sweep_second' "$samples")))
    left_keys=0
    left_pads=0
    case $name in
      qorv2000:* | waiting:*)
        left_keys=$((key_presses - $(count '^key ' "$samples")))
        left_pads=$((pad_presses - $(count '^dpad \|^stick ' "$samples")))
        ;;
    esac
    [ "$left_keys" -gt 0 ] || left_keys=0
    [ "$left_pads" -gt 0 ] || left_pads=0
    [ "$left_jumps" -gt 0 ] || [ "$left_sweep" -gt 0 ] || [ "$left_keys" -gt 0 ] || [ "$left_pads" -gt 0 ] || break
    [ "$left_jumps" -gt 0 ] || left_jumps=0
    [ "$left_sweep" -gt 0 ] || left_sweep=0
    work=$(mktemp -d)
    chmod 755 "$work"
    start_xvfb
    status=0
    if [ "$name" = null ]; then
      "$bench" null --shmid "$shmid" --jumps "$left_jumps" --sweep-seconds "$left_sweep" --seed "$seed" \
        --out "$samples" 2>>"$results/${name/:/-}.log" || status=$?
    else
      "${name%%:*}_start"
      "$bench" measure --shmid "$shmid" --window "$window" "${options[@]}" --jumps "$left_jumps" \
        --sweep-seconds "$left_sweep" --key-presses "$left_keys" --pad-presses "$left_pads" --seed "$((seed + starts))" --out "$samples" 2>>"$results/${name/:/-}.log" || status=$?
      import -window root "$results/${name/:/-}-end.png" 2>/dev/null || true
      end_process "$pid"
      wait "$pid" 2>/dev/null || true
    fi
    end_process "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    # Xvfb leaves its screen's segment behind when it ends (3 MB a run, for good).
    ipcrm -m "$shmid" 2>/dev/null || true
    rm -rf "$work"
    starts=$((starts + 1))
    if [ "$status" -ne 0 ]; then
      if [ "$status" -eq 3 ] && [ "$starts" -lt 8 ]; then
        echo "  $name: the paddle was lost (game over?), starting again" >&2
        continue
      fi
      echo "$name failed (status $status): $(tail -n3 "$results/${name/:/-}.log")" >&2
      break
    fi
  done
  echo "$starts" >"$results/${name/:/-}.starts"
done

# --- The table -----------------------------------------------------------------------------------
label() {
  local which=
  [ ${#games[@]} -le 1 ] || [ "${1#*:}" = "$1" ] || which=" [game $((${1#*:} + 1))]"
  case ${1%%:*} in
    null) echo "null run: the bench draws the bar itself" ;;
    floor) echo "a bare Xlib client drawing a bar (the floor)" ;;
    qorv2000) echo "Qorv 2000$which in play" ;;
    waiting) echo "Qorv 2000$which, ball waiting on the paddle" ;;
    lbreakout2) echo "lbreakout2 in play" ;;
  esac
}
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }
{
  # Samples shown after the time-out count in the figures and as "late"; "never shown" are not in
  # them. p99 stands only over 1000 samples or more.
  echo "| | median | p90 | p99 | max | samples | late | never shown | bench CPU |"
  echo "|---|---|---|---|---|---|---|---|---|"
  for name in "${runs[@]}"; do
    summary=$("$bench" summary "$results/${name/:/-}.samples")
    for kind in jump sweep key dpad stick; do
      line=$(grep "^$kind " <<<"$summary") || continue
      case $kind in
        jump) what=jumps ;; sweep) what=sweep ;; key) what="key presses" ;;
        dpad) what="pad's d-pad presses" ;; stick) what="pad's stick tilts" ;;
      esac
      printf '| %s, %s | %s ms | %s | %s | %s | %s | %s | %s | %s %% |\n' "$(label "$name")" "$what" \
        "$(field median "$line")" "$(field p90 "$line")" "$(field p99 "$line")" "$(field max "$line")" \
        "$(field n "$line")" "$(field late "$line")" "$(field never "$line")" "$(field bench_cpu "$line")"
    done
  done
  echo
  echo "$(date -u '+%Y-%m-%d %H:%M') UTC, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), Xvfb 1024x768x24;"
  for i in "${!games[@]}"; do echo "game $((i + 1)): ${games[$i]}"; done
  echo "$jumps jumps (rests of 50-300 ms), ${sweep_seconds} s of sweep at 2000 px/s, 125 motions a second; seed $seed"
  for name in "${runs[@]}"; do
    starts=$(cat "$results/${name/:/-}.starts" 2>/dev/null || echo 0)
    [ "$starts" -le 1 ] || echo "  $name: started $starts times (a game over ends a run)"
    grep -h '^latency: paddle' "$results/${name/:/-}.log" 2>/dev/null | head -n1 | sed "s/^latency:/  $name:/"
    sweep=$("$bench" summary "$results/${name/:/-}.samples" | grep '^sweep ')
    echo "  $name sweep: $(field skipped "$sweep") motions not watched (the strip already covered after a turn)," \
      "$(field passed "$sweep") places the paddle never showed (skipped at a turn or in a stall)," \
      "the bench held up $(field held "$sweep") times"
  done
} | tee "$build/latency-table.txt"
