# Driving programs under Xvfb through xdotool, shared by bench/play.sh and bench/latency.sh
# (sourced, not run).
# shellcheck shell=bash disable=SC2034  # field is for the callers

# Moves the pointer to a point of a window, in screen coordinates through XTEST, as a real mouse
# would (a warp relative to a window gives no raw motion, which some programs ignore). The point
# is in the program's own pixels: a caller that runs it at a display scale sets x_scale_pct to
# the scale in hundredths (200 at 2x), and the point lands that many screen pixels in.
move_in() {
  local X=0 Y=0 pct=${x_scale_pct:-100}
  read -r X Y < <(window_origin "$1")
  xdotool mousemove $((X + ($2 * pct + 50) / 100)) $((Y + ($3 * pct + 50) / 100)) 2>/dev/null || true
}

# "X Y": where a window's own top-left pixel stands on the screen, inside any frame a window
# manager put around it. (xdotool's window geometry adds the window's place inside its frame once
# more: under openbox a point came a title bar too low.)
window_origin() {
  xwininfo -id "$1" 2>/dev/null |
    awk '/Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF} END {print x + 0, y + 0}'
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
