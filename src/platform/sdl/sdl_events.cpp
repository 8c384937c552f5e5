// SDL2 backend, what comes from the display: waiting for input, taking SDL's events and turning
// them into the game's input (keys, buttons, motion, window events).
#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/x11_window.h"
#include "platform/window_input.h"

namespace qorv {

namespace {

// SDL's keys, modifiers and buttons as the game knows them; what they do is the platform's affair.
struct KeyRange {
  SDL_Keycode first, last;
  int code;  // of `first`; the others follow in order
};
constexpr KeyRange kKeys[] = {
    {SDLK_a, SDLK_z, 'A'},
    {SDLK_0, SDLK_9, '0'},
    {SDLK_F1, SDLK_F12, kKeyF1},
    {SDLK_RETURN, SDLK_RETURN, kKeyReturn},
    {SDLK_KP_ENTER, SDLK_KP_ENTER, kKeyReturn},
    {SDLK_ESCAPE, SDLK_ESCAPE, kKeyEscape},
    {SDLK_BACKSPACE, SDLK_BACKSPACE, kKeyBack},
    {SDLK_TAB, SDLK_TAB, kKeyTab},
    {SDLK_SPACE, SDLK_SPACE, kKeySpace},
    {SDLK_INSERT, SDLK_INSERT, kKeyInsert},
    {SDLK_DELETE, SDLK_DELETE, kKeyDelete},
    {SDLK_LEFT, SDLK_LEFT, kKeyLeft},
    {SDLK_UP, SDLK_UP, kKeyUp},
    {SDLK_RIGHT, SDLK_RIGHT, kKeyRight},
    {SDLK_DOWN, SDLK_DOWN, kKeyDown},
    {SDLK_HOME, SDLK_HOME, kKeyHome},
    {SDLK_END, SDLK_END, kKeyEnd},
};
struct Bit {
  unsigned sdl;
  int ours;
};
constexpr Bit kModifiers[] = {{KMOD_SHIFT, kShiftMask}, {KMOD_CTRL, kCtrlMask}, {KMOD_ALT, kAltMask}};
constexpr Bit kButtons[] = {
    {SDL_BUTTON_LEFT, kLeftButton}, {SDL_BUTTON_RIGHT, kRightButton}, {SDL_BUTTON_MIDDLE, kMiddleButton}};
constexpr Bit kHeldButtons[] = {
    {SDL_BUTTON_LMASK, kLeftButton}, {SDL_BUTTON_RMASK, kRightButton}, {SDL_BUTTON_MMASK, kMiddleButton}};

int key_code(SDL_Keycode k) {
  for (const KeyRange& r : kKeys)
    if (k >= r.first && k <= r.last) return r.code + static_cast<int>(k - r.first);
  return 0;
}

int shift_state(unsigned mod) {
  int shift = 0;
  for (const Bit& b : kModifiers)
    if (mod & b.sdl) shift |= b.ours;
  return shift;
}

int button_of(unsigned button) {
  for (const Bit& b : kButtons)
    if (button == b.sdl) return b.ours;
  return 0;
}

int buttons_held(Uint32 state) {
  int held = 0;
  for (const Bit& b : kHeldButtons)
    if (state & b.sdl) held |= b.ours;
  return held;
}

// How long SDL holds back a window's loss of the keyboard (in case it comes back at once), and a
// little more.
constexpr std::int64_t kSdlFocusDelayNs = 210'000'000;

}  // namespace

std::int64_t SdlBackend::now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
             .count() -
         start_ticks_;
}

void SdlBackend::wait_for_input(std::int64_t deadline_ns) {
  // A pad's input does not come over the display connection: while one is plugged in, SDL's
  // events are looked at once a frame at least.
  if (gamepads_.any()) {
    const std::int64_t frame = now_ns() + frame_interval_ns_;
    if (deadline_ns < 0 || deadline_ns > frame) deadline_ns = frame;
  }
  std::int64_t left = -1;
  if (deadline_ns >= 0) {
    left = deadline_ns - now_ns();
    if (left <= 0) {
      pump();
      return;
    }
  }
  // On X11 the wait is one look at the display connection, which also sends what is buffered,
  // and then a sleep on it. SDL's own wait reads the connection five times over at every wake-up
  // before it sleeps again, and the play field's cursor timer wakes the game once a frame while a
  // ball waits to be launched.
  if (watch_display(left) != x11::Wait::Unavailable) return;
  SDL_Event e;
  // Each look at the display connection costs system calls; a wait that ran out has just looked
  // and found nothing, so only one that brought an event looks again for more.
  // SDL waits in whole milliseconds: wake on the boundary at or after the deadline.
  const int timeout_ms = left < 0 ? -1 : static_cast<int>((left + 999'999) / 1'000'000);
  if (SDL_WaitEventTimeout(&e, timeout_ms) == 1) {
    handle(e);
    pump();
  }
}

x11::Wait SdlBackend::watch_display(std::int64_t left_ns) {
  const x11::Wait wait = x11::wait_for_input_ns(left_ns);
  if (wait == x11::Wait::Quiet) take_events(Connection::Watched);
  // Something came, or a signal woke the wait: SDL takes it now (a signal's quit included).
  if (wait == x11::Wait::Woken) take_events(Connection::Woken);
  return wait;
}

void SdlBackend::pump() { take_events(Connection::Look); }

void SdlBackend::take_events(Connection connection) {
  // One look at the display connection, then everything it brought (SDL_PollEvent would look
  // again for every event: a fast mouse sends many). A game pass pumps 240 times a second, and
  // SDL's pump looks at the connection several times over even when nothing came: it runs when
  // the display sent something, and now and then for what SDL keeps time for itself. That is a
  // signal's quit (a signal that wakes the wait is pumped at once; one that comes during a pass's
  // sleep waits for this), the screen saver's reset every 30 s, and, while text is typed, an input
  // method's answers over D-Bus, which do not wake a wait on the display connection: every 50 ms
  // then, every 250 ms otherwise.
  // The passes that run together on one wake-up look once, at the first: what came since is
  // less than a millisecond old and is read at the next wake-up.
  const std::int64_t now = now_ns();
  bool read = false;  // everything the display sent until now is read
  bool came = false;  // ... and something came (or a signal woke the wait)
  switch (connection) {
    case Connection::Look:
      read = now - last_look_ns_ >= 1'000'000;
      came = read && x11::input_pending();
      break;
    case Connection::Watched: read = true; break;
    case Connection::Woken: read = came = true; break;
  }
  if (read) {
    last_look_ns_ = now;
    const std::int64_t own_period = SDL_IsTextInputActive() ? 50'000'000 : 250'000'000;
    const bool focus_loss_due = focus_loss_pump_ns_ >= 0 && now >= focus_loss_pump_ns_;
    if (came || focus_loss_due || gamepads_.any() || now - last_sdl_pump_ns_ >= own_period) {
      // SDL reports a loss of the keyboard 200 ms after it reads it: during play, pump again then
      // rather than up to a quarter of a second later.
      if (came && in_tick_ && x11::focus_loss_queued()) focus_loss_pump_ns_ = now + kSdlFocusDelayNs;
      else if (focus_loss_due) focus_loss_pump_ns_ = -1;
      SDL_PumpEvents();
      last_sdl_pump_ns_ = now;
    }
  }
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) handle(e);
  if (read) tracked_pointer_.caught_up();
}

int SdlBackend::passes_per_wake() const {
  return std::max(1, static_cast<int>(frame_interval_ns_ / App::kPassPeriodNs));
}

void SdlBackend::sleep_until(std::int64_t deadline_ns) {
  const std::int64_t left = deadline_ns - now_ns();
  if (left > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(left));
}

bool SdlBackend::sleep_until_input(std::int64_t deadline_ns) {
  const std::int64_t left = deadline_ns - now_ns();
  if (left <= 0) return false;
  // The display connection is watched all the while, so that what the player does is taken at
  // once, not at the next pass.
  switch (watch_display(left)) {
    case x11::Wait::Quiet: return false;
    case x11::Wait::Woken: return true;
    case x11::Wait::Unavailable: break;
  }
  sleep_until(deadline_ns);
  return false;
}

void SdlBackend::going_idle() {
  // The game confines the pointer at the start of each pass and frees it at the end; applying
  // every release would let the pointer out between passes, so a release takes effect only
  // once the passes have stopped.
  if (release_pending_) {
    release_pending_ = false;
    apply_grab(nullptr);
  }
}

void SdlBackend::track_motion(Form& form, int x, int y) {
  int wx = 0, wy = 0;
  if (positions_known_) {
    SDL_GetWindowPosition(window_of(form), &wx, &wy);
  } else {
    // Wayland tells no application where its windows stand: the pointer is placed by where the
    // game believes them, which keeps it right relative to the window.
    content_origin(form, wx, wy);
  }
  tracked_pointer_.motion(wx + x, wy + y);
}

void SdlBackend::handle(const SDL_Event& e) {
  if (e.type >= SDL_CONTROLLERAXISMOTION && e.type <= SDL_CONTROLLERDEVICEREMAPPED) {
    gamepads_.handle(e, focused_form());
    return;
  }
  InputEvent ev;
  switch (e.type) {
    case SDL_QUIT:
      // Asked to end from outside (a signal, the session ending): every setting and score is
      // written the moment it changes, so there is nothing to save.
      throw ProgramEnd{0, {}};
    case SDL_WINDOWEVENT: {
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) tracked_pointer_.left();
      Form* f = form_of(e.window.windowID);
      if (!f) return;
      ev.form = f;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        ev.kind = InputEvent::Kind::Close;
        app().post(ev);
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
        windows_[f].full = true;  // the display lost what was shown: send the whole frame again
        ev.kind = InputEvent::Kind::Expose;
        app().post(ev);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
          if (Form* b = blocking_window(*f)) bring_forward(*b);
        }
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ev.kind = InputEvent::Kind::Deactivate;
        app().post(ev);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        // A window that waits for another hands the keyboard on to it.
        if (Form* b = blocking_window(*f)) bring_forward(*b);
      } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
        const FrameMetrics fm = f->frame();
        f->Left.init(px_to_twips(e.window.data1 - fm.left));
        f->Top.init(px_to_twips(e.window.data2 + menu_bar_height(*f) - fm.top));
        Window& shown = windows_[f];
        content_origin(*f, shown.x, shown.y);
      }
      return;
    }
    case SDL_MOUSEMOTION:
      if (Form* f = form_of(e.motion.windowID)) {
        track_motion(*f, e.motion.x, e.motion.y);
        pointer_input(*f, InputEvent::Kind::MouseMove, e.motion.x, e.motion.y, buttons_held(e.motion.state), 1,
                      shift_state(SDL_GetModState()));
      }
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (Form* f = form_of(e.button.windowID))
        pointer_input(*f, e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp,
                      e.button.x, e.button.y, button_of(e.button.button), e.button.clicks,
                      shift_state(SDL_GetModState()));
      return;
    case SDL_KEYDOWN:
      if (Form* f = form_of(e.key.windowID)) key_input(*f, key_code(e.key.keysym.sym), shift_state(e.key.keysym.mod));
      return;
    case SDL_KEYUP:
      if (Form* f = form_of(e.key.windowID)) key_release(*f, key_code(e.key.keysym.sym), shift_state(e.key.keysym.mod));
      return;
    case SDL_TEXTEDITING:
    case SDL_TEXTEDITING_EXT: {
      const bool ext = e.type == SDL_TEXTEDITING_EXT;
      Form* f = form_of(ext ? e.editExt.windowID : e.edit.windowID);
      if (f) {
        ev.kind = InputEvent::Kind::Editing;
        ev.form = f;
        ev.text = ext ? (e.editExt.text ? e.editExt.text : "") : e.edit.text;
        ev.cursor = ext ? e.editExt.start : e.edit.start;
        app().post(ev);
      }
      if (ext) SDL_free(e.editExt.text);
      return;
    }
    case SDL_TEXTINPUT: {
      Form* f = form_of(e.text.windowID);
      if (!f) return;
      ev.kind = InputEvent::Kind::Text;
      ev.form = f;
      ev.text = e.text.text;
      app().post(ev);
      return;
    }
    default: return;
  }
}

}  // namespace qorv
