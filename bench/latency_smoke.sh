#!/usr/bin/env bash
# A short run of the latency bench for CTest: under its own Xvfb -shmem, the null run and the bare
# floor client, a few jumps and a second of sweep each. It shows that the bench still finds a
# paddle, follows it and writes its figures; the figures themselves come from bench/latency.sh.
#   bench/latency_smoke.sh LATENCY_BINARY
set -euo pipefail
bench=$1
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -shmem -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
floor=
cleanup() {
  [ -z "$floor" ] || kill "$floor" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  # Xvfb leaves its screen's segment behind when it ends.
  [ -z "${shmid:-}" ] || ipcrm -m "$shmid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 200); do [ -s "$work/display" ] && grep -q shmid "$work/xvfb.log" && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display")
shmid=$(sed -n 's/.*screen 0 shmid \([0-9]*\).*/\1/p' "$work/xvfb.log")
# A generous time-out: CTest runs other tests beside this one, and a slow answer is no failure here.
short=(--jumps 20 --quiet 10 40 --sweep-seconds 1 --timeout-ms 1000)

"$bench" null --shmid "$shmid" "${short[@]}" --out "$work/null.samples"
"$bench" floor &
floor=$!
window=
for _ in $(seq 100); do
  window=$(xwininfo -root -tree | awk '/"latency_floor"/ {print $1; exit}')
  [ -n "$window" ] && break
  sleep 0.05
done
"$bench" measure --shmid "$shmid" --window "$window" "${short[@]}" --out "$work/floor.samples"

status=0
for run in null floor; do
  summary=$("$bench" summary "$work/$run.samples")
  echo "$run: $summary"
  jumps=$(sed -n 's/^jump n=\([0-9]*\).*/\1/p' <<<"$summary")
  sweep=$(sed -n 's/^sweep n=\([0-9]*\).*/\1/p' <<<"$summary")
  # Nearly every jump is seen; of the sweep's 125 motions a few are not watched at its turns.
  if [ "$jumps" -lt 18 ] || [ "$sweep" -lt 90 ]; then
    echo "$run: $jumps of 20 jumps and $sweep of 125 sweep motions seen" >&2
    status=1
  fi
done
exit "$status"
