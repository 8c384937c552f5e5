// What a backend provides to the platform: a clock, input, real or virtual windows, the pointer,
// message boxes and system facts. The SDL backend drives real windows; the headless one a
// virtual screen on a virtual clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "platform/sound.h"

namespace qorv {

class Form;

// Ends the program from deep inside the platform (asked to end from outside, no display, no
// font): `main` catches it, writes the message, if any, and returns the status. Library code
// never ends the program itself.
struct ProgramEnd {
  int status = 0;
  std::string message;
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::int64_t now_ns() = 0;
  // Sleeps until input arrives or the deadline passes (deadline < 0: no deadline), then moves
  // pending input into the application's queue.
  virtual void wait_for_input(std::int64_t deadline_ns) = 0;
  // Moves pending input into the application's queue without waiting.
  virtual void pump() = 0;
  // Sleeps until the deadline; input stays queued for the next yield (game pass pacing).
  virtual void sleep_until(std::int64_t deadline_ns) = 0;
  // Sleeps until the deadline or until input arrives, whichever is first; true when input woke
  // it (then moved into the application's queue). A backend that cannot watch for input while it
  // sleeps (headless, where input comes only at the game's yields) sleeps to the deadline.
  virtual bool sleep_until_input(std::int64_t deadline_ns) {
    sleep_until(deadline_ns);
    return false;
  }
  // How many game passes run on one wake-up: the first sleeps until its moment and the others
  // follow it at once, so the passes keep their rate while the program wakes less often.
  virtual int passes_per_wake() const { return 1; }
  // A game pass is about to yield; the tick's loop of passes has ended.
  virtual void pass_started() {}
  virtual void tick_ended() {}
  // The event loop has nothing to do until the next deadline: a chance to settle state.
  virtual void going_idle() {}

  // Windows.
  virtual void show_window(Form& form) = 0;
  virtual void hide_window(Form& form) = 0;
  virtual void destroy_window(Form& form) = 0;
  // The window's caption, position or size changed: the window on the display follows (a window
  // that is not on the display yet takes them when it is shown). Whether it is enabled is the
  // platform's affair alone: it keeps input from a disabled window.
  virtual void window_changed(Form& form) = 0;
  // Raises a window and gives it the keyboard: the window a click on a waiting owner was for.
  virtual void bring_forward(Form& /*form*/) {}
  // Puts the newest look of a visible window on the screen, the whole of it (nothing to do
  // headless).
  virtual void present(Form& form) = 0;
  // The same for the rectangles of the client area (pixels) that changed since the last present,
  // where nothing else did: the rest of the screen still shows the window as it is.
  virtual void present_areas(Form& form, const std::vector<Rect>& /*areas*/) { present(form); }
  // The window that has the keyboard: only there does a caret blink.
  virtual bool window_focused(const Form& /*form*/) { return true; }
  // The display's refresh period: a window's frames come at most this often (0: at every paint).
  virtual std::int64_t frame_interval_ns() { return 1'000'000'000 / 60; }
  virtual void set_topmost(Form& form, bool topmost) = 0;
  // The window over the whole of its monitor (platform/full_screen.h), or back in its window; a
  // window not on the display yet takes it when shown. A backend without the means keeps the
  // window as it is and says so.
  virtual void set_full_screen(Form& /*form*/, bool /*on*/) {}
  virtual bool full_screen(const Form& /*form*/) { return false; }
  virtual void text_input(bool on) = 0;
  // Where the caret of the box taking text is, in client pixels: an input method puts its list
  // of candidates beside it.
  virtual void text_input_area(Form& /*form*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}
  // The system clipboard's text; the headless backend keeps a clipboard of its own.
  virtual std::string clipboard_text() { return {}; }
  virtual void set_clipboard_text(const std::string& /*text*/) {}
  // The pointer's picture over a window: a built-in picture name, kTextPointer for the
  // system's text-selection pointer, or empty for the arrow.
  static constexpr const char* kTextPointer = "(text)";
  virtual void set_pointer(Form& /*form*/, const std::string& /*picture*/) {}

  // Pointer, in screen pixels.
  virtual void clip_cursor(int left, int top, int right, int bottom) = 0;
  virtual void set_cursor_pos(int x, int y) = 0;
  virtual void get_cursor_pos(int& x, int& y) = 0;

  // Returns 1 for OK, 6 for Yes, 7 for No.
  virtual int message_box(Form* owner, const std::string& text, const std::string& title, unsigned flags) = 0;

  virtual int screen_width_px() = 0;
  virtual int screen_height_px() = 0;
  Rect screen() { return {0, 0, screen_width_px(), screen_height_px()}; }
  // The monitors the screen is split into, in screen pixels; one for the whole screen where no
  // more is known.
  virtual std::vector<Rect> monitors() { return {screen()}; }
  // The monitor that holds a point, and the one that holds the pointer: a window "centred on the
  // screen" is centred on that one.
  Rect monitor_at(int x, int y) { return qorv::monitor_at(monitors(), x, y, screen()); }
  Rect pointer_monitor() {
    int x = 0, y = 0;
    get_cursor_pos(x, y);
    return monitor_at(x, y);
  }
  // Plays a sound effect: queued for the audio output, never waited for (nothing headless but a
  // record of it).
  virtual void play_sound(Sound /*sound*/) {}

  virtual std::string program_folder() = 0;
  // Where the settings file is kept: the program's folder unless the backend decided otherwise at start.
  virtual std::string settings_folder() { return program_folder(); }
};

}  // namespace qorv
