// Paddle control, launch, pause, the keys F7, F8 and Escape, the close guard and cursor tracking;
// the keys that play as the mouse does are in game/keys.cpp.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/cursor.h"
#include "game/full_screen_switch.h"
#include "game/play_field.h"
#include "game/sound_switch.h"
#include "platform/system.h"
#include "platform/twips.h"
#include "platform/value.h"
#include "shell/windows.h"

namespace qorv {

// The left button starts play from either waiting state; the tick begins about 1 ms later.
void PlayField::launch(int button) {
  if (button != kLeftButton) return;
  if (launch_prompt.Visible.get() || next_life_prompt.Visible.get()) {
    launch_prompt.Visible = false;
    next_life_prompt.Visible = false;
    ball_timer.Enabled = true;
  }
}

void PlayField::ball_MouseDown(int button, int, float, float) { launch(button); }

void PlayField::paddle_MouseDown(int button, int, float, float) { launch(button); }

// Only the field itself pauses and resumes: a right click on the paddle or the ball does nothing.
void PlayField::mouse_catcher_MouseDown(int button, int, float, float) {
  launch(button);
  if (button == kRightButton) pause_or_resume();
}

void PlayField::pause_or_resume() {
  if (ball_timer.Enabled.get()) {
    pause();
  } else if (pause_notice.Visible.get()) {
    ball_timer.Enabled = true;
    pause_notice.Visible = false;
  }
}

void PlayField::pause() {
  ball_timer.Enabled = false;
  pause_notice.Visible = true;
}

// The player went to another program's window (Alt+Tab, a notification that takes the keyboard)
// while the ball was in play: the game pauses as a right click would, instead of playing on with
// a paddle that follows the pointer anywhere on the screen. The right click resumes as ever.
void PlayField::Form_Deactivate() {
  if (ball_timer.Enabled.get()) pause();
  // Keys let go (and the stick's return) in the other window are never heard here.
  let_go_of_the_stick();
  drop_held_keys();
}

// The paddle's centre follows the pointer, without limit at the edges; a ball waiting for its
// launch rides along, centred on the pointer.
void PlayField::mouse_catcher_MouseMove(int, int, float x, float) {
  if (pause_notice.Visible.get()) return;
  paddle.Left = x - paddle.Width.get() / 2.0f;
  if (!ball_timer.Enabled.get()) ball.Left = x - ball.Width.get() / 2.0f;
}

// A move over the ball steers as a move over the field beneath it does: the ball lies in front of
// the mouse catcher, and a hand crossing it must not leave the paddle standing for its width.
void PlayField::ball_MouseMove(int button, int shift, float x, float y) {
  mouse_catcher_MouseMove(button, shift, ball.Left.get() + x, ball.Top.get() + y);
}

// The paddle stands in front of the mouse catcher: a pointer over it is sent up to row 300 in
// its own column, so that the catcher keeps getting the moves. The row stays inside the field's
// client area above the paddle: on a tall screen row 300 lies above the centred field, and a
// launch click there would go to whatever window stands under it.
void PlayField::paddle_MouseMove(int, int, float, float) {
  if (ball.Tag.get().empty()) return;
  const auto x = parse_integer(ball.Tag.get());
  if (!x) return;
  const long long clamped = std::max<long long>(-32768, std::min<long long>(32767, *x));
  MoveCursor(static_cast<std::int16_t>(clamped), static_cast<std::int16_t>(row_off_paddle()));
}

int PlayField::row_off_paddle() const {
  // Row 300 of the game's own pixels, wherever the screen's density puts it.
  const auto wanted = std::lround(300.0 * kTwipsPerPixel / Screen::TwipsPerPixelY());
  const int client_top = twips_to_px(Top.get()) + frame().top;
  const int above_paddle = client_top + twips_to_px(paddle.Top.get()) - 1;
  const long row = std::clamp<long>(wanted, client_top, std::max(client_top, above_paddle));
  return static_cast<int>(std::clamp<long>(row, -32768, 32767));
}

void PlayField::track_cursor() {
  ReadCursorPosition();
  ball.Tag = std::to_string(cursor_position().x);
}

// Three independent tests, in this order; then the sound switch and the keys that play as the
// mouse does.
void PlayField::Form_KeyDown(int& keycode, int shift) {
  if (keycode == kKeySoundSwitch && (shift & (kCtrlMask | kAltMask)) == 0) toggle_sound();
  if (is_full_screen_key(keycode, shift)) toggle_full_screen(*this);
  if (keycode == kKeyF7) clear_level();
  if (keycode == kKeyF8) {
    lives = 10;
    show_lives();
  }
  if (keycode == kKeyEscape && !ball_timer.Enabled.get()) {
    Close();
    form(FormName::MainMenu).Show();
    ReleaseCursor(*this);
    return;
  }
  play_key_down(keycode);
}

// Every attempt to close the field while the ball is in play is refused, whatever its reason.
void PlayField::Form_QueryUnload(int& cancel, int) {
  if (ball_timer.Enabled.get()) cancel = 1;
  ReleaseCursor(*this);
}

void PlayField::Form_Unload(int&) {
  // A key held (or the stick tilted) as the field goes is let go where the field cannot hear it.
  held_keys_ = 0;
  steer_dir_ = 0;
  stick_tilt_ = 0;
  ReleaseCursor(*this);
  ball_timer.Enabled = false;
  form(FormName::MainMenu).Show();
}

}  // namespace qorv
