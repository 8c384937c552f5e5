#!/usr/bin/env bash
# The play benchmark: runs Qorv 2000 and two other brick-breakers (Debian's lbreakouthd and
# lbreakout2) each under its own Xvfb, as an ordinary user the way players run them, drives them
# with real input through xdotool, and prints
# their figures side by side: time from exec until the menu is fully on screen, CPU idle in the
# menu and while playing (from /proc), peak memory, and for Qorv 2000 the pass rate, the 99th
# percentile of pass lateness and the frames presented per second (from the statistics line that
# a build with QORV_STATS writes when the game ends).
#
#   bench/play.sh [--seconds N] [--idle N] [--starts N] [--scale S] [--perf FILE] [PROGRAM...]
#                                               PROGRAM: qorv2000 lbreakouthd lbreakout2 (default all)
#   --scale S: Qorv 2000 is measured a second time at display scale S (QORV2000_SCALE=S), on an Xvfb
#              screen S times larger, in a column of its own ("qorv2000 @2x") beside the 1x one.
#   --perf FILE: Qorv 2000's play is recorded by `perf record -g` into FILE (`perf report -i FILE`),
#                at scale S into FILE-Sx.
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
scale=
programs=()
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) play_seconds=$2; shift 2 ;;
    --idle) idle_seconds=$2; shift 2 ;;
    --starts) startup_runs=$2; shift 2 ;;
    --perf) perf_out=$(realpath -m "$2"); shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    qorv2000 | lbreakouthd | lbreakout2) programs+=("$1"); shift ;;
    *) echo "usage: bench/play.sh [--seconds N] [--idle N] [--starts N] [--scale S] [--perf FILE]" \
            "[qorv2000|lbreakouthd|lbreakout2]..." >&2
       exit 2 ;;
  esac
done
[ ${#programs[@]} -gt 0 ] || programs=(qorv2000 lbreakouthd lbreakout2)
# The scale in hundredths, for the shell's whole-number sums: pointer places and the screen's size.
scale_pct=
if [ -n "$scale" ]; then
  if ! [[ $scale =~ ^[0-9]+(\.[0-9]+)?$ ]] || ! awk -v s="$scale" 'BEGIN {exit !(s > 1 && s <= 4)}'; then
    echo "--scale takes a display scale above 1 and up to 4 (the game's range), such as 2" >&2
    exit 2
  fi
  scale_pct=$(awk -v s="$scale" 'BEGIN {printf "%d", s * 100 + 0.5}')
fi
# Every run but the scaled one is the game as players start it today.
unset QORV2000_SCALE
# The runs, one column each: a scaled run of our game comes right after its 1x run, so that the two
# meet the machine in the same state as far as it can be had.
runs=()
for p in "${programs[@]}"; do
  runs+=("$p")
  [ "$p" != qorv2000 ] || [ -z "$scale" ] || runs+=("qorv2000@${scale}x")
done
[ -z "$scale" ] || [ "${#runs[@]}" -gt "${#programs[@]}" ] || echo "--scale applies to qorv2000 alone" >&2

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
# The screen is 1024x768, times the run's scale, so that the game's windows fit as they do at 1x
# (the game would lower a scale whose windows do not fit the screen). The server keeps its screen
# in a file (-fbdir, in memory under /dev/shm where there is one), from which the screenshots are
# copied: asking the server for a 2048x1536 picture held it, and the game's presents with it, for
# 0.2-0.35 s.
screen_size() { echo "$((1024 * x_scale_pct / 100))x$((768 * x_scale_pct / 100))"; }
start_xvfb() {
  local in_memory=/dev/shm
  [ -d "$in_memory" ] && [ -w "$in_memory" ] || in_memory=$work
  fbdir=$(mktemp -d -p "$in_memory")
  Xvfb -displayfd 3 -screen 0 "$(screen_size)x24" -fbdir "$fbdir" -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  DISPLAY=:$(head -n1 "$work/display")
  export DISPLAY
}

# Ends a process by its id: a polite request first, then SIGKILL.
end_process() {
  local pid=$1 grace=$2
  for _ in $(seq $((grace * 10))); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
}

# The screen as it is, in X's dump format; made PNG once every run is over.
shot() { cp "$fbdir/Xvfb_screen0" "$build/play-$1.xwd" 2>/dev/null || true; }
shots_to_png() {
  local f
  for f in "$build"/play-*.xwd; do
    [ -e "$f" ] || continue
    convert "xwd:$f" "${f%.xwd}.png" 2>/dev/null && rm -f "$f"
  done
}

# --- Driving each program ----------------------------------------------------------------------
# Places in windows are the program's own pixels; move_in (x_drive.sh) scales them by x_scale_pct.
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

# Starts NAME in a fresh folder under frame_watch, as the player, at the run's scale (our game
# alone); sets pid, watch_pid, work.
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
  (cd "$work" && { [ "$x_scale_pct" -eq 100 ] || export QORV2000_SCALE=$scale; } &&
   HOME=$player_home exec "$build/frame_watch" "$watch_ms" "$work/pid" "${as[@]}" -- "${cmd[@]}") \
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

# The start-up alone, several times, each from a fresh folder: the median is reported. NAME is the
# program, RUN its column (qorv2000@2x for the game at 2x).
measure_startup() {
  local name=$1 run=$2 settled=() first=() i stats exec_ns
  for i in $(seq "$startup_runs"); do
    launch "$name"
    settled+=("$(sed -n 's/.*settled_ms=\([0-9-]*\).*/\1/p' "$work/watch.out")")
    [ "$i" -eq 1 ] && shot "${run/@/-}-menu"
    end_process "$pid" 0
    wait "$watch_pid" 2>/dev/null || true
    if [ "$name" = qorv2000 ]; then
      stats=$(stats_of "$work")
      exec_ns=$(sed -n 's/.*exec_unix_ns=\([0-9]*\).*/\1/p' "$work/watch.out")
      [ -n "$stats" ] && first+=("$(( ($(stat first_frame_unix_ns "$stats") - exec_ns) / 1000000 ))")
    fi
    rm -rf "$work"
  done
  fig[$run.menu_ms]=$(printf '%s\n' "${settled[@]}" | median)
  fig[$run.menu_ms_all]="${settled[*]}"
  [ ${#first[@]} -gt 0 ] && fig[$run.first_frame_ms]=$(printf '%s\n' "${first[@]}" | median)
  return 0
}

# Idle in the menu, then a game kept in play, then the end.
measure_session() {
  local name=$1 run=$2 tag=${2/@/-} stats x0 x1 t0 t1
  launch "$name"
  fig[$run.idle_cpu]=$(cpu_percent_during "$pid" sleep "$idle_seconds")

  "${name}_start_game"
  sleep 1
  shot "$tag-play-start"
  # Beside the play window: how late any sleeping loop wakes up on this machine right now.
  "$build/sleep_probe" "$play_seconds" >"$work/probe.out" &
  local probe_pid=$!
  local perf_pid=
  if [ -n "$perf_out" ] && [ "$name" = qorv2000 ]; then
    local perf_file=$perf_out
    [ "$x_scale_pct" -eq 100 ] || perf_file=$perf_out-${scale}x
    perf record -q -g -F 4000 -o "$perf_file" -p "$pid" -- sleep "$play_seconds" 2>"$work/perf.log" &
    perf_pid=$!
  fi
  t0=$(now_ms); x0=$(cpu_ticks "$xvfb_pid")
  fig[$run.play_cpu]=$(cpu_percent_during "$pid" steer "$play_window" "$play_width" "$play_y")
  t1=$(now_ms); x1=$(cpu_ticks "$xvfb_pid")
  wait "$probe_pid" || true
  [ -z "$perf_pid" ] || wait "$perf_pid" || echo "perf record failed: $(cat "$work/perf.log")" >&2
  fig[$run.probe_p99_ms]=$(sed -n 's/.*probe_p99_us=\([0-9]*\).*/\1/p' "$work/probe.out" |
                            awk '{printf "%.2f", $1 / 1000}')
  fig[$run.x_cpu]=$(awk -v c=$((x1 - x0)) -v t=$((t1 - t0)) -v hz="$clk_tck" 'BEGIN {printf "%.2f", 100 * c / hz / (t / 1000)}')
  shot "$tag-play-end"
  fig[$run.peak_mb]=$(peak_mb "$pid")

  "${name}_end" "$pid"
  wait "$watch_pid" 2>/dev/null || true

  if [ "$name" = qorv2000 ]; then
    stats=$(stats_of "$work")
    cp "$work/stderr.log" "$build/play-$tag-stderr.log"
    if [ -n "$stats" ]; then
      fig[$run.passes_per_s]=$(stat passes_per_s "$stats")
      fig[$run.late_p99_ms]=$(awk -v us="$(stat late_p99_us "$stats")" 'BEGIN {printf "%.2f", us / 1000}')
      fig[$run.fps]=$(stat play_presents_per_s "$stats")
      fig[$run.present_us]=$(stat present_avg_us "$stats")
      fig[$run.present_cpu_us]=$(stat present_cpu_avg_us "$stats")
      fig[$run.play_present_us]=$(stat play_present_avg_us "$stats")
      fig[$run.play_present_cpu_us]=$(stat play_present_cpu_avg_us "$stats")
      echo "$stats" >"$build/play-$tag-stats.txt"
    else
      echo "$run wrote no statistics line (see $build/play-$tag-stderr.log)" >&2
    fi
  fi
  rm -rf "$work"
}

# Each program runs as players run games: as an ordinary user (nobody when the bench runs as root),
# with a home of its own that lasts through all of that program's runs, as a player's does (what a
# program keeps there, it finds again at its next start).
player_uid=65534
for run in "${runs[@]}"; do
  p=${run%@*}
  x_scale_pct=100
  [ "$run" = "$p" ] || x_scale_pct=$scale_pct
  echo "Running $run: ${startup_runs} start-ups, ${idle_seconds} s idle in the menu, ${play_seconds} s of play" \
       "(screen $(screen_size))..." >&2
  player_home=$(mktemp -d)
  [ "$(id -u)" -ne 0 ] || chown "$player_uid:$player_uid" "$player_home"
  work=$(mktemp -d)
  start_xvfb
  xwork=$work
  measure_startup "$p" "$run"
  measure_session "$p" "$run"
  # The floor under the game's CPU in play: a bare Xlib loop showing a moving ball as often, alone
  # on the same display, for as long and under the same input; at the run's scale, as large.
  if [ "$p" = qorv2000 ]; then
    floor_scale=()
    [ "$x_scale_pct" -eq 100 ] || floor_scale=("$scale")
    "$build/present_floor" "$play_seconds" "${floor_scale[@]}" >"$xwork/floor.out" &
    floor_pid=$!
    floor_window=$(xdotool search --sync --onlyvisible --name '^present_floor$' | head -n1)
    steer "$floor_window" 584 200
    wait "$floor_pid" || true
    fig[$run.floor_cpu]=$(sed -n 's/.*floor_cpu_percent=\([0-9.]*\).*/\1/p' "$xwork/floor.out")
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$xwork" "$player_home" "$fbdir"
done

shots_to_png

# --- The table -----------------------------------------------------------------------------------
v() { echo "${fig[$1]:-n/a}"; }
# The goals of the scaled column are those set for 2x; at another scale it has none.
scaled_run=
[ -z "$scale" ] || [ "${#runs[@]}" -eq "${#programs[@]}" ] || scaled_run=qorv2000@${scale}x
goals_2x=
[ "$scale_pct" != 200 ] || [ -z "$scaled_run" ] || goals_2x=yes
# A column is as wide as its name ("qorv2000 @1.5x"), at least 12.
w=12
for r in "${runs[@]}"; do h=${r/@/ @}; [ "${#h}" -le "$w" ] || w=${#h}; done
dashes=$(printf '%*s' $((w + 2)) '' | tr ' ' -)
{
  printf '| %-44s |' ""
  for r in "${runs[@]}"; do printf ' %-*s |' "$w" "${r/@/ @}"; done
  printf ' %-11s |' "goal"
  [ -z "$goals_2x" ] || printf ' %-11s |' "goal @2x"
  echo
  printf '|%s|' "----------------------------------------------"
  for _ in "${runs[@]}"; do printf '%s|' "$dashes"; done
  printf '%s|' "-------------"
  [ -z "$goals_2x" ] || printf '%s|' "-------------"
  echo
  row() {
    local label=$1 key=$2 goal=$3 goal_2x=${4:-}
    printf '| %-44s |' "$label"
    for r in "${runs[@]}"; do printf ' %-*s |' "$w" "$(v "$r.$key")"; done
    printf ' %-11s |' "$goal"
    [ -z "$goals_2x" ] || printf ' %-11s |' "$goal_2x"
    echo
  }
  row "menu fully on screen after exec (ms, median)" menu_ms "<= lb2 / 8"
  row "  first frame presented, from the game (ms)" first_frame_ms ""
  row "CPU idle in the menu (% of one core)" idle_cpu "< 2"
  row "CPU while playing (% of one core)" play_cpu "<= lb2 / 10" "<= 1x * 1.5"
  row "  X server (Xvfb) meanwhile (% of one core)" x_cpu ""
  row "  a bare Xlib loop: a ball, the same input" floor_cpu ""
  row "peak memory VmHWM (MB)" peak_mb "<= 20" "<= 30"
  row "passes per second" passes_per_s "240"
  row "pass lateness, 99th percentile (ms)" late_p99_ms "<= 2"
  row "  a bare 240/s sleeping loop beside it (ms)" probe_p99_ms ""
  row "frames presented per second in play" fps ""
  row "time to draw and present a frame (us)" present_us "<= 150"
  row "  of it on the processor, not waiting (us)" present_cpu_us ""
  row "a frame in play alone, draw and present (us)" play_present_us ""
  row "  of it on the processor, not waiting (us)" play_present_cpu_us "" "<= 150"
  echo
  echo "$(date -u +%Y-%m-%d), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), Xvfb 1024x768x24$(
    [ -z "$scaled_run" ] || echo " (${scaled_run/@/ @}: $((1024 * scale_pct / 100))x$((768 * scale_pct / 100))x24)"),"
  echo "median of ${startup_runs} start-ups from a fresh folder (the player's home kept), ${idle_seconds} s idle in the menu, ${play_seconds} s of play"
  for r in "${runs[@]}"; do echo "  ${r/@/ @} start-ups (ms): $(v "$r.menu_ms_all")"; done
  # The scaled game against its own 1x run of a moment before, goal by goal.
  if [ -n "$goals_2x" ]; then
    verdict() { awk -v a="$1" -v b="$2" 'BEGIN {if (a == "" || a == "n/a") print "not measured"; else if (a + 0 <= b + 0) print "met"; else print "not met"}'; }
    one=$(v qorv2000.play_cpu) two=$(v "$scaled_run.play_cpu")
    ratio=$(awk -v a="$two" -v b="$one" 'BEGIN {if (a != "n/a" && b + 0 > 0) printf "%.2f", a / b; else print "n/a"}')
    echo "At 2x against 1x:"
    echo "  CPU while playing $two % against $one %: $ratio times (goal <= 1.5): $(verdict "$ratio" 1.5)"
    echo "  a frame in play on the processor: $(v "$scaled_run.play_present_cpu_us") us (goal <= 150):" \
         "$(verdict "$(v "$scaled_run.play_present_cpu_us")" 150)"
    echo "  peak memory: $(v "$scaled_run.peak_mb") MB (goal <= 30): $(verdict "$(v "$scaled_run.peak_mb")" 30)"
  fi
} | tee "$build/play-results.txt"
