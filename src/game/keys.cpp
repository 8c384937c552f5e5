// Playing from the keyboard: Left and Right (or A and D) steer the paddle, faster the longer they
// are held; Space launches as the left button does; P pauses and resumes as the right button on
// the field does. The paddle is moved by the game's clock, not by the keyboard's repeat. A
// gamepad's buttons come as these keys; its stick steers at the speed its tilt sets.
#include <algorithm>
#include <cmath>

#include "game/cursor.h"
#include "game/play_field.h"
#include "game/steering.h"
#include "platform/app.h"
#include "platform/twips.h"

namespace qorv {

namespace {

// A bit for each key the field listens to while it is held.
enum : unsigned { kHeldLeft = 1, kHeldA = 2, kHeldRight = 4, kHeldD = 8, kHeldSpace = 16, kHeldP = 32 };

unsigned held_bit(int keycode) {
  switch (keycode) {
    case kKeyLeft: return kHeldLeft;
    case 'A': return kHeldA;
    case kKeyRight: return kHeldRight;
    case 'D': return kHeldD;
    case kKeySpace: return kHeldSpace;
    case 'P': return kHeldP;
    default: return 0;
  }
}

}  // namespace

void PlayField::play_key_down(int keycode) {
  const unsigned bit = held_bit(keycode);
  if (bit == 0) return;
  // The keyboard repeats a held key: only its first press counts.
  const bool repeat = (held_keys_ & bit) != 0;
  held_keys_ |= bit;
  if (repeat) return;
  if (bit == kHeldSpace) launch(kLeftButton);
  else if (bit == kHeldP) pause_or_resume();
  else steering_keys_changed();
}

void PlayField::Form_KeyUp(int& keycode, int) {
  const unsigned bit = held_bit(keycode);
  if ((held_keys_ & bit) == 0) return;
  held_keys_ &= ~bit;
  if (bit != kHeldSpace && bit != kHeldP) steering_keys_changed();
}

// The keys were let go somewhere the field cannot hear (another window has the keyboard): the
// paddle stops, and the pointer, which now belongs to that window, stays where it is.
void PlayField::drop_held_keys() {
  held_keys_ = 0;
  steer_dir_ = 0;
  update_steer_timer();
}

// Both directions held cancel out; a change of direction starts slow again.
void PlayField::steering_keys_changed() {
  const int dir = ((held_keys_ & (kHeldRight | kHeldD)) ? 1 : 0) - ((held_keys_ & (kHeldLeft | kHeldA)) ? 1 : 0);
  if (dir == steer_dir_) return;
  const bool was_steering = steer_dir_ != 0;
  steer_dir_ = dir;
  steer_since_ns_ = app().now_ns();
  steer_done_ = 0;
  if (dir != 0) steer_by_keys();
  else if (was_steering && loaded() && Enabled.get()) pointer_to_paddle();
  update_steer_timer();
}

void PlayField::steer_tick() {
  if (steer_dir_ != 0) steer_by_keys();
  if (stick_tilt_ != 0.0) steer_by_stick();
}

void PlayField::update_steer_timer() { steer_timer.Enabled = steer_dir_ != 0 || stick_tilt_ != 0.0; }

// The stick steers beside the keys: within its dead zone it is let go, and the pointer follows the
// paddle as when the keys stop.
void PlayField::Form_PadStick(double tilt) {
  const bool was = stick_tilt_ != 0.0;
  stick_tilt_ = stick_steer_speed(tilt) == 0.0 ? 0.0 : tilt;
  if (stick_tilt_ != 0.0 && !was) {
    stick_last_ns_ = app().now_ns();
    // A tilt from rest shows at once, as a key's press does: a pixel its way now, and the tilt's
    // speed from the next step on.
    if (Enabled.get() && !pause_notice.Visible.get()) move_paddle_by(std::copysign(kSteerNudge, stick_tilt_));
  }
  if (stick_tilt_ == 0.0 && was) pointer_to_paddle();
  update_steer_timer();
}

void PlayField::let_go_of_the_stick() {
  stick_tilt_ = 0;
  update_steer_timer();
}

// A pad pulled out in play pauses the game, as another window taking the keyboard does; what it
// held is let go.
void PlayField::Form_PadLost() {
  if (ball_timer.Enabled.get()) pause();
  let_go_of_the_stick();
  drop_held_keys();
}

void PlayField::steer_by_stick() {
  if (!Enabled.get()) {
    let_go_of_the_stick();
    return;
  }
  const std::int64_t now = app().now_ns();
  const double seconds = static_cast<double>(now - stick_last_ns_) / 1e9;
  stick_last_ns_ = now;
  // Paused, the paddle stays where it is.
  if (pause_notice.Visible.get()) return;
  move_paddle_by(stick_steer_speed(stick_tilt_) * seconds);
}

void PlayField::steer_by_keys() {
  // The game-over dialog holds the field: keys held then are let go where the field cannot hear.
  if (!Enabled.get()) {
    held_keys_ = 0;
    steer_dir_ = 0;
    update_steer_timer();
    return;
  }
  const std::int64_t now = app().now_ns();
  // Paused, the paddle stays where it is, as it does under the mouse; a key still held when play
  // resumes starts slow again, without a second nudge.
  if (pause_notice.Visible.get()) {
    steer_since_ns_ = now;
    steer_done_ = kSteerNudge;
    return;
  }
  const double total = key_steer_distance(now - steer_since_ns_);
  const double step = total - steer_done_;
  steer_done_ = total;
  move_paddle_by(static_cast<double>(steer_dir_) * step);
}

// The paddle's centre moves in whole pixels of the game's own, the same at every display scale,
// and keeps the fraction of a pixel for the next step; it goes no further than the pointer could
// take it.
void PlayField::move_paddle_by(double twips) {
  constexpr double tpp = kTwipsPerPixel;
  auto snap = [](double v) { return static_cast<float>(std::nearbyint(v / tpp) * tpp); };
  const float centre = paddle.Left.get() + paddle.Width.get() / 2.0f;
  // The mouse (or a new game) moved the paddle since the last step: start from where it is.
  if (std::abs(snap(steer_centre_) - centre) > 0.01f) steer_centre_ = centre;
  steer_centre_ = std::clamp(steer_centre_ + twips, 0.0, static_cast<double>(kClientWidth) - tpp);
  const float to = snap(steer_centre_);
  if (to == centre) return;
  paddle.Left = to - paddle.Width.get() / 2.0f;
  // A ball waiting for its launch rides along, centred on the paddle as under the mouse.
  if (!ball_timer.Enabled.get()) ball.Left = to - ball.Width.get() / 2.0f;
}

// Once the keys stop, the pointer goes to the paddle's column (above the paddle and a resting
// ball, within the field), so that the next move of the mouse carries on from there instead of
// snapping the paddle back. Not at every step: the report of each such move comes back later as
// a move of the mouse, and a late one would pull the paddle back.
void PlayField::pointer_to_paddle() {
  const FrameMetrics fm = frame();
  const int client_x = pixel_at(Left.get()) + fm.left;
  const int client_y = pixel_at(Top.get()) + fm.top;
  const float centre = paddle.Left.get() + paddle.Width.get() / 2.0f;
  float lowest = paddle.Top.get();
  if (!ball_timer.Enabled.get()) lowest = std::min(lowest, ball.Top.get());
  ReadCursorPosition();
  const int bottom = client_y + std::max(0, pixel_at(lowest) - 1);
  const int y = std::clamp<int>(cursor_position().y, client_y, bottom);
  const int x = client_x + pixel_at(centre);
  MoveCursor(static_cast<std::int16_t>(std::clamp(x, -32768, 32767)),
             static_cast<std::int16_t>(std::clamp(y, -32768, 32767)));
}

}  // namespace qorv
