#!/usr/bin/env bash
# The play benchmark: runs Qorv 2000 and two other brick-breakers (Debian's lbreakouthd and
# lbreakout2) each under its own Xvfb, as an ordinary user the way players run them, drives them
# with real input through xdotool, and prints
# their figures side by side: time from exec until the menu is fully on screen, CPU idle in the
# menu and while playing (from /proc), peak memory, and for Qorv 2000 the pass rate, the 99th
# percentile of pass lateness and the frames presented per second (from the statistics line that
# a build with QORV_STATS writes when the game ends).
#
#   bench/play.sh [--seconds N] [--idle N] [--starts N] [--perf FILE] [PROGRAM...]
#                                               PROGRAM: qorv2000 lbreakouthd lbreakout2 (default all)
#   --perf FILE: Qorv 2000's play is recorded by `perf record -g` into FILE (`perf report -i FILE`).
#
# Builds the game in build-play/ (Release, QORV_STATS=ON); screenshots and results go there too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-play
play_seconds=20
idle_seconds=5
startup_runs=5
watch_ms=3000
perf_out=
programs=()
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) play_seconds=$2; shift 2 ;;
    --idle) idle_seconds=$2; shift 2 ;;
    --starts) startup_runs=$2; shift 2 ;;
    --perf) perf_out=$(realpath -m "$2"); shift 2 ;;
    qorv2000 | lbreakouthd | lbreakout2) programs+=("$1"); shift ;;
    *) echo "usage: bench/play.sh [--seconds N] [--idle N] [--starts N] [qorv2000|lbreakouthd|lbreakout2]..." >&2
       exit 2 ;;
  esac
done
[ ${#programs[@]} -gt 0 ] || programs=(qorv2000 lbreakouthd lbreakout2)

# --- Set-up: the peers and the X tools come from Debian; the game is built with statistics. ------
need=()
for p in lbreakouthd lbreakout2 xvfb xdotool x11-utils imagemagick libx11-dev libxext-dev libbenchmark-dev; do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)" = installed ] || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
"$root/scripts/deps.sh" play
# The same Release build as ./play.sh, plus the statistics line.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG" -DQORV_STATS=ON \
  -DQORV_TESTS=OFF -DQORV_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target qorv2000 frame_watch sleep_probe present_floor >/dev/null

# --- Helpers -----------------------------------------------------------------------------------
# shellcheck source=bench/x_drive.sh
. "$root/bench/x_drive.sh"

clk_tck=$(getconf CLK_TCK)
page_kb=$(( $(getconf PAGESIZE) / 1024 ))

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# utime + stime of a process in clock ticks (the fields after the command name in parentheses).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

peak_mb() { awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# Per cent of one core used by PID while CMD runs (CMD drives the program meanwhile), to a
# hundredth: the clock ticks it is counted in are 0.05 % of a core over 20 s, where a tenth would
# round away a tenth of the game's own figure.
cpu_percent_during() {
  local pid=$1; shift
  local t0 c0 t1 c1
  t0=$(now_ms); c0=$(cpu_ticks "$pid")
  "$@"
  t1=$(now_ms); c1=$(cpu_ticks "$pid")
  awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v hz="$clk_tck" 'BEGIN {printf "%.2f", 100 * c / hz / (t / 1000)}'
}

# -noreset: a bare server resets when its last client leaves and drops a connection that arrives
# meanwhile; SDL opens the display twice at start-up and could lose the second open.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  export DISPLAY=:$(head -n1 "$work/display")
}

# Ends a process by its id: a polite request first, then SIGKILL.
end_process() {
  local pid=$1 grace=$2
  for _ in $(seq $((grace * 10))); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
}

shot() { import -window root "$build/play-$1.png" 2>/dev/null || true; }

# --- Driving each program ----------------------------------------------------------------------
# Steering sweeps the pointer across the field; a left click every second relaunches a lost ball.
steer() {
  local window=$1 width=$2 y=$3 end=$(( $(now_ms) + play_seconds * 1000 )) i=0
  while [ "$(now_ms)" -lt "$end" ]; do
    local x=$(( 20 + (i * 37) % (width - 40) ))
    move_in "$window" "$x" "$y"
    # A held press: some games look at the button state once a frame and miss a bare click.
    if [ $((i % 4)) -eq 0 ]; then xdotool mousedown 1 sleep 0.08 mouseup 1 2>/dev/null || true; fi
    [ -n "${keep_alive_key:-}" ] && [ $((i % 8)) -eq 0 ] && { xdotool key "$keep_alive_key" 2>/dev/null || true; }
    i=$((i + 1))
    sleep 0.25
  done
}

# Our main menu: the hover pair of New Game! turns red under the pointer and takes the click.
qorv2000_start_game() {
  qorv2000_new_game
  move_in "$field" 290 200
  xdotool sleep 0.2 click 1
  play_window=$field play_width=584 play_y=200 keep_alive_key=F8
}
qorv2000_end() {
  # Pause, back to the menu with Escape, then Exit Game: the game ends and writes its figures.
  xdotool click 3 sleep 0.3 key Escape 2>/dev/null || true
  local menu
  menu=$(timeout 5 xdotool search --sync --onlyvisible --name 'by the Qorv 2000 team' | head -n1) || true
  if [ -n "$menu" ]; then
    move_in "$menu" 520 367
    xdotool sleep 0.1 mousemove_relative 2 0 sleep 0.1 click 1
  fi
  end_process "$1" 5
}

lbreakouthd_start_game() {
  xdotool mousemove 512 400 key Return sleep 0.5 key Return sleep 1 click 1
  play_window=$(xdotool search --onlyvisible --class lbreakouthd | head -n1) play_width=700 play_y=300 keep_alive_key=
}
lbreakouthd_end() { end_process "$1" 0; }

lbreakout2_start_game() {
  xdotool mousemove 181 270 click 1 sleep 0.7 mousemove 181 279 click 1 sleep 1.5 key space
  play_window=$(xdotool search --onlyvisible --class lbreakout2 | head -n1) play_width=600 play_y=400 keep_alive_key=
}
lbreakout2_end() { end_process "$1" 0; }

# --- Runs ----------------------------------------------------------------------------------------
declare -A fig

# Starts NAME in a fresh folder under frame_watch, as the player; sets pid, watch_pid, work.
launch() {
  local name=$1 cmd
  work=$(mktemp -d)
  if [ "$name" = qorv2000 ]; then
    mkdir "$work/game"
    cp "$build/qorv2000" "$root/data/credits.txt" "$work/game/"
    cmd=("$work/game/qorv2000")
  else
    cmd=("/usr/games/$name")
  fi
  local as=()
  if [ "$(id -u)" -eq 0 ]; then
    chown -R "$player_uid:$player_uid" "$work"
    as=(--as "$player_uid")
  fi
  (cd "$work" && HOME=$player_home exec "$build/frame_watch" "$watch_ms" "$work/pid" "${as[@]}" -- "${cmd[@]}") \
    >"$work/watch.out" 2>"$work/stderr.log" &
  watch_pid=$!
  for _ in $(seq 100); do [ -s "$work/pid" ] && break; sleep 0.02; done
  pid=$(cat "$work/pid")
  for _ in $(seq $((watch_ms / 100 + 50))); do grep -q settled_ms "$work/watch.out" && break; sleep 0.1; done
}

# Our game's statistics line (written when it ends), as KEY=VALUE words.
stats_of() { grep '^qorv-stats ' "$1/stderr.log" | tail -n1 || true; }
stat() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }

median() { sort -n | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]; else print "n/a"}'; }

# The start-up alone, several times, each from a fresh folder: the median is reported.
measure_startup() {
  local name=$1 settled=() first=() i stats exec_ns
  for i in $(seq "$startup_runs"); do
    launch "$name"
    settled+=("$(sed -n 's/.*settled_ms=\([0-9-]*\).*/\1/p' "$work/watch.out")")
    [ "$i" -eq 1 ] && shot "$name-menu"
    end_process "$pid" 0
    wait "$watch_pid" 2>/dev/null || true
    if [ "$name" = qorv2000 ]; then
      stats=$(stats_of "$work")
      exec_ns=$(sed -n 's/.*exec_unix_ns=\([0-9]*\).*/\1/p' "$work/watch.out")
      [ -n "$stats" ] && first+=("$(( ($(stat first_frame_unix_ns "$stats") - exec_ns) / 1000000 ))")
    fi
    rm -rf "$work"
  done
  fig[$name.menu_ms]=$(printf '%s\n' "${settled[@]}" | median)
  fig[$name.menu_ms_all]="${settled[*]}"
  [ ${#first[@]} -gt 0 ] && fig[$name.first_frame_ms]=$(printf '%s\n' "${first[@]}" | median)
  return 0
}

# Idle in the menu, then a game kept in play, then the end.
measure_session() {
  local name=$1 stats x0 x1 t0 t1
  launch "$name"
  fig[$name.idle_cpu]=$(cpu_percent_during "$pid" sleep "$idle_seconds")

  "${name}_start_game"
  sleep 1
  shot "$name-play-start"
  # Beside the play window: how late any sleeping loop wakes up on this machine right now.
  "$build/sleep_probe" "$play_seconds" >"$work/probe.out" &
  local probe_pid=$!
  local perf_pid=
  if [ -n "$perf_out" ] && [ "$name" = qorv2000 ]; then
    perf record -q -g -F 4000 -o "$perf_out" -p "$pid" -- sleep "$play_seconds" 2>"$work/perf.log" &
    perf_pid=$!
  fi
  t0=$(now_ms); x0=$(cpu_ticks "$xvfb_pid")
  fig[$name.play_cpu]=$(cpu_percent_during "$pid" steer "$play_window" "$play_width" "$play_y")
  t1=$(now_ms); x1=$(cpu_ticks "$xvfb_pid")
  wait "$probe_pid" || true
  [ -z "$perf_pid" ] || wait "$perf_pid" || echo "perf record failed: $(cat "$work/perf.log")" >&2
  fig[$name.probe_p99_ms]=$(sed -n 's/.*probe_p99_us=\([0-9]*\).*/\1/p' "$work/probe.out" |
                            awk '{printf "%.2f", $1 / 1000}')
  fig[$name.x_cpu]=$(awk -v c=$((x1 - x0)) -v t=$((t1 - t0)) -v hz="$clk_tck" 'BEGIN {printf "%.2f", 100 * c / hz / (t / 1000)}')
  shot "$name-play-end"
  fig[$name.peak_mb]=$(peak_mb "$pid")

  "${name}_end" "$pid"
  wait "$watch_pid" 2>/dev/null || true

  if [ "$name" = qorv2000 ]; then
    stats=$(stats_of "$work")
    cp "$work/stderr.log" "$build/play-qorv2000-stderr.log"
    if [ -n "$stats" ]; then
      fig[$name.passes_per_s]=$(stat passes_per_s "$stats")
      fig[$name.late_p99_ms]=$(awk -v us="$(stat late_p99_us "$stats")" 'BEGIN {printf "%.2f", us / 1000}')
      fig[$name.fps]=$(stat play_presents_per_s "$stats")
      fig[$name.present_us]=$(stat present_avg_us "$stats")
      fig[$name.present_cpu_us]=$(stat present_cpu_avg_us "$stats")
      echo "$stats" >"$build/play-qorv2000-stats.txt"
    else
      echo "qorv2000 wrote no statistics line (see $build/play-qorv2000-stderr.log)" >&2
    fi
  fi
  rm -rf "$work"
}

# Each program runs as players run games: as an ordinary user (nobody when the bench runs as root),
# with a home of its own that lasts through all of that program's runs, as a player's does (what a
# program keeps there, it finds again at its next start).
player_uid=65534
for p in "${programs[@]}"; do
  echo "Running $p: ${startup_runs} start-ups, ${idle_seconds} s idle in the menu, ${play_seconds} s of play..." >&2
  player_home=$(mktemp -d)
  [ "$(id -u)" -ne 0 ] || chown "$player_uid:$player_uid" "$player_home"
  work=$(mktemp -d)
  start_xvfb
  xwork=$work
  measure_startup "$p"
  measure_session "$p"
  # The floor under the game's CPU in play: a bare Xlib loop showing a moving ball as often, alone
  # on the same display, for as long and under the same input.
  if [ "$p" = qorv2000 ]; then
    "$build/present_floor" "$play_seconds" >"$xwork/floor.out" &
    floor_pid=$!
    floor_window=$(xdotool search --sync --onlyvisible --name '^present_floor$' | head -n1)
    steer "$floor_window" 584 200
    wait "$floor_pid" || true
    fig[$p.floor_cpu]=$(sed -n 's/.*floor_cpu_percent=\([0-9.]*\).*/\1/p' "$xwork/floor.out")
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$xwork" "$player_home"
done

# --- The table -----------------------------------------------------------------------------------
v() { echo "${fig[$1]:-n/a}"; }
{
  printf '| %-44s |' ""
  for p in "${programs[@]}"; do printf ' %-12s |' "$p"; done
  printf ' %-11s |\n' "goal"
  printf '|%s|' "----------------------------------------------"
  for _ in "${programs[@]}"; do printf '%s|' "--------------"; done
  printf '%s|\n' "-------------"
  row() {
    local label=$1 key=$2 goal=$3
    printf '| %-44s |' "$label"
    for p in "${programs[@]}"; do printf ' %-12s |' "$(v "$p.$key")"; done
    printf ' %-11s |\n' "$goal"
  }
  row "menu fully on screen after exec (ms, median)" menu_ms "<= lb2 / 8"
  row "  first frame presented, from the game (ms)" first_frame_ms ""
  row "CPU idle in the menu (% of one core)" idle_cpu "< 2"
  row "CPU while playing (% of one core)" play_cpu "<= lb2 / 10"
  row "  X server (Xvfb) meanwhile (% of one core)" x_cpu ""
  row "  a bare Xlib loop: a ball, the same input" floor_cpu ""
  row "peak memory VmHWM (MB)" peak_mb "<= 20"
  row "passes per second" passes_per_s "240"
  row "pass lateness, 99th percentile (ms)" late_p99_ms "<= 2"
  row "  a bare 240/s sleeping loop beside it (ms)" probe_p99_ms ""
  row "frames presented per second in play" fps ""
  row "time to draw and present a frame (us)" present_us "<= 150"
  row "  of it on the processor, not waiting (us)" present_cpu_us ""
  echo
  echo "$(date -u +%Y-%m-%d), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), Xvfb 1024x768x24,"
  echo "median of ${startup_runs} start-ups from a fresh folder (the player's home kept), ${idle_seconds} s idle in the menu, ${play_seconds} s of play"
  for p in "${programs[@]}"; do echo "  $p start-ups (ms): $(v "$p.menu_ms_all")"; done
} | tee "$build/play-results.txt"
