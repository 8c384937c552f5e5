# Driving programs under Xvfb through xdotool, shared by bench/play.sh and bench/latency.sh
# (sourced, not run).
# shellcheck shell=bash disable=SC2034  # the geometry eval fills in, field for the callers

# Moves the pointer to a point of a window, in screen coordinates through XTEST, as a real mouse
# would (a warp relative to a window gives no raw motion, which some programs ignore). The point
# is in the program's own pixels: a caller that runs it at a display scale sets x_scale_pct to
# the scale in hundredths (200 at 2x), and the point lands that many screen pixels in.
move_in() {
  local X=0 Y=0 WINDOW WIDTH HEIGHT SCREEN pct=${x_scale_pct:-100}
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || true
  xdotool mousemove $((X + ($2 * pct + 50) / 100)) $((Y + ($3 * pct + 50) / 100)) 2>/dev/null || true
}

# Our main menu: the hover pair of New Game! turns red under the pointer and takes the click; the
# play field opens. Sets field to the field's window.
qorv2000_new_game() {
  local menu
  menu=$(xdotool search --sync --onlyvisible --name 'by the Qorv 2000 team' | head -n1)
  move_in "$menu" 88 367
  xdotool sleep 0.1 mousemove_relative 2 0 sleep 0.1 click 1
  field=$(xdotool search --sync --onlyvisible --name 'Ballspeed' | head -n1)
}
