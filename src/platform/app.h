// The application: the windows it knows, the event queue, timers, the yield and the event loop.
// Every window, handler and timer runs on the one event thread, one handler at a time; the font
// lookup and the sound have threads of their own, which touch no window.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace qorv {

class Form;
class Control;
class TextBox;

struct InputEvent {
  // Text: typed or committed text; Editing: an input method's composition in progress (text and
  // the cursor within it, in characters); Deactivate: the window lost the keyboard to a window of
  // another program; KeyUp: a key was let go (only the window's keyboard preview hears it);
  // PadStick: a gamepad's left stick tilted across (`tilt`, -1 full left to 1 full right);
  // PadLost: a gamepad was pulled out.
  enum class Kind {
    MouseMove,
    MouseDown,
    MouseUp,
    KeyDown,
    KeyUp,
    Text,
    Editing,
    Close,
    Expose,
    MenuPick,
    Deactivate,
    PadStick,
    PadLost
  };
  Kind kind = Kind::MouseMove;
  Form* form = nullptr;  // the window the event is for
  float x = 0, y = 0;    // twips in the window's client area (negative y: the menu bar)
  int button = 0;
  int clicks = 1;  // MouseDown: 2 for the second press of a double click
  int shift = 0;
  int cursor = 0;
  int keycode = 0;
  double tilt = 0;
  std::string text;
  Control* target = nullptr;  // MenuPick: the menu item chosen
};

// Watches the game's passes and the frames put on the screen, for the statistics of a play
// session (bench/play.sh): the application tells it as they happen.
class PassObserver {
 public:
  virtual ~PassObserver() = default;
  // A game tick begins its loop of passes; the loop has ended.
  virtual void tick_started() {}
  virtual void tick_ended() {}
  // A pass begins, `late_ns` after its moment (kFirstPass for a tick's first pass, which has no
  // moment to miss; kRunEarly for a pass that follows the one before on the same wake-up);
  // `overrun` when it was due before the one before it had finished.
  static constexpr std::int64_t kFirstPass = -1;
  static constexpr std::int64_t kRunEarly = -2;
  virtual void pass_started(std::int64_t /*late_ns*/, bool /*overrun*/) {}
  // A window's newest look is about to go to the screen (the whole of it, or only what
  // changed); it has gone.
  virtual void presenting() {}
  virtual void presented(const Form& /*form*/, bool /*whole*/) {}
};

class App {
 public:
  static App& get();

  void set_backend(Backend* backend) { backend_ = backend; }
  Backend& backend() { return *backend_; }
  bool has_backend() const { return backend_ != nullptr; }
  void set_observer(PassObserver* observer) { observer_ = observer; }
  PassObserver* observer() const { return observer_; }

  // Every window registers itself when it is constructed.
  void register_form(Form* form);
  void forget_form(Form* form);
  Form* find_form(const std::string& name) const;
  const std::vector<Form*>& forms() const { return forms_; }
  bool any_loaded() const;

  std::int64_t now_ns() { return backend_->now_ns(); }

  // The yield: delivers every pending input, timer and paint event, then returns.
  void DoEvents();
  // The event loop: runs until no window is loaded.
  void run();
  void post(InputEvent ev) { queue_.push_back(std::move(ev)); }
  // The earliest moment a timer or a paint is due; -1 when nothing is.
  std::int64_t next_deadline();

  // A window was closed: its pending input goes with it.
  void form_unloaded(Form& form);

  // The text box whose caret blinks: the focused box of the active window, if any.
  TextBox* caret_box();
  // Half a blink of the caret, as desktop text boxes blink.
  static constexpr std::int64_t kCaretBlinkNs = 600'000'000;

  // Delivers one input event now (also used by the scenario runner when the game is idle).
  void dispatch(const InputEvent& ev);
  void fire_due_timers();
  // Delivers the input queued so far, without timers or painting.
  void deliver_input();
  // Puts what changed on the screen. A window's frames (everything that changed) come at most
  // once a refresh of the display, on a steady schedule; what input changed goes at once, between
  // frames too, only never twice within kInputGapNs. `force`: everything now.
  void paint(bool force);
  // Sleeps until `deadline_ns`, the moment of the game's next pass; input that arrives meanwhile
  // is delivered and shown at once (where the backend can watch for it while it sleeps), while
  // timers wait for the pass's yield.
  void sleep_serving_input(std::int64_t deadline_ns);
  // How early a frame may go before its moment on the schedule: the passes that carry frames
  // wake a little late or early.
  static constexpr std::int64_t kFrameSlackNs = 2'000'000;
  // The least time between two presents of one window: a mouse that reports a thousand times a
  // second is shown no more often than this.
  static constexpr std::int64_t kInputGapNs = 1'500'000;

  // The window a handler now runs for (input being delivered to it), or nullptr.
  Form* active_form() const { return active_; }
  // The front-most shown window owned by `form`, through owned windows of owned windows: the one
  // a click on the disabled owner brings forward. nullptr when it owns none.
  Form* owned_window(const Form& form) const;

  // The message box now up, or nullptr. While one is up, mouse and key input to every other
  // window is dropped, not kept for later.
  Form* modal() const { return modal_; }
  // Runs the yield for `box` alone until `done` holds: its input is delivered, input to other
  // windows dropped, windows repainted; timers wait.
  void run_modal(Form& box, const std::function<bool()>& done);
  // Keeps the windows served until `deadline_ns` (or a little before) while the program waits for
  // something that is not a window (a lock another copy holds): they repaint and the desktop gets
  // its answers, but their input is dropped, as under a message box, and no timer fires.
  void serve_without_input(std::int64_t deadline_ns);

  // The pass rate of the game tick; timers fire at most this often.
  static constexpr int kPassesPerSecond = 240;
  static constexpr std::int64_t kPassPeriodNs = 1'000'000'000 / kPassesPerSecond;

 private:
  void dispatch_to(Form* form, const InputEvent& ev);
  void dispatch_mouse(const InputEvent& ev);
  void dispatch_key(const InputEvent& ev);
  void dispatch_menu(const InputEvent& ev);
  void blink_caret();
  // paint(); `frames`: false to put only what input changed on the screen.
  void paint_windows(bool force, bool frames);
  // The earliest moment something waiting to be painted may go to the screen; -1 when nothing is.
  // `frames`: false for what input changed alone.
  std::int64_t next_paint_ns(bool frames = true);
  // The least time between two presents of one window: kInputGapNs, none where every paint may
  // be a frame.
  std::int64_t input_gap_ns();

  Backend* backend_ = nullptr;
  PassObserver* observer_ = nullptr;
  std::vector<Form*> forms_;
  std::deque<InputEvent> queue_;
  bool focus_text_input_ = false;
  TextBox* blinking_ = nullptr;      // the caret box at the last look
  std::array<int, 4> caret_area_{};  // where the input method was last told the caret is
  Form* active_ = nullptr;
  Form* modal_ = nullptr;
};

inline App& app() { return App::get(); }

// Paces the passes of a game tick at a fixed rate: each call sleeps until the next pass is due.
class PassPacer {
 public:
  PassPacer();
  ~PassPacer();
  PassPacer(const PassPacer&) = delete;
  PassPacer& operator=(const PassPacer&) = delete;
  // Sleeps until the next pass, then lets the backend see the pass start (before its yield).
  void next();

 private:
  std::int64_t next_ns_ = -1;
  std::int64_t passes_ = 0;
};

}  // namespace qorv
