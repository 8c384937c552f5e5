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

}  // namespace

std::int64_t SdlBackend::now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
             .count() -
         start_ticks_;
}

void SdlBackend::wait_for_input(std::int64_t deadline_ns) {
  // A pad's input does not come over the display connection: while one is plugged in, SDL's
  // events are looked at twice a frame at least, so that a press waits at most half a frame to be
  // seen and is on the screen within the frame.
  if (gamepads_.any()) {
    const std::int64_t look = now_ns() + frame_interval_ns_ / 2;
    if (deadline_ns < 0 || deadline_ns > look) deadline_ns = look;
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
  if (watch_display(left) != DisplayWatcher::Wait::Unavailable) return;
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

DisplayWatcher::Wait SdlBackend::watch_display(std::int64_t left_ns) {
  const DisplayWatcher::Wait wait = watcher_->wait_ns(left_ns);
  if (wait == DisplayWatcher::Wait::Quiet) take_events(DisplayWatcher::Connection::Watched);
  // Something came, or a signal woke the wait: SDL takes it now (a signal's quit included).
  if (wait == DisplayWatcher::Wait::Woken) take_events(DisplayWatcher::Connection::Woken);
  return wait;
}

void SdlBackend::pump() { take_events(DisplayWatcher::Connection::Look); }

void SdlBackend::take_events(DisplayWatcher::Connection connection) {
  const DisplayWatcher::Taken taken =
      watcher_->take(connection, now_ns(), in_tick_, SDL_IsTextInputActive() == SDL_TRUE, gamepads_.any());
  if (taken.pump_sdl) {
    SDL_PumpEvents();
    gamepads_.pumped();
  }
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) handle(e);
  if (taken.pump_sdl && watcher_->screen_resized()) screen_changed();
  if (taken.read) tracked_pointer_.caught_up();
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
    case DisplayWatcher::Wait::Quiet: return false;
    case DisplayWatcher::Wait::Woken: return true;
    case DisplayWatcher::Wait::Unavailable: break;
  }
  sleep_until(deadline_ns);
  return false;
}

void SdlBackend::going_idle() {
  start_audio();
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
  // Over a whole monitor, or on the way back, the point is already the game's (see the motion's
  // handling).
  const Window& shown = windows_[&form];
  if (shown.full_screen || shown.restoring > 0) content_origin(form, wx, wy);
  else SDL_GetWindowPosition(window_of(form), &wx, &wy);
  tracked_pointer_.motion(wx + x, wy + y);
}

Form* SdlBackend::keyed_form(std::uint32_t window_id) {
  if (window_id != 0) return form_of(window_id);
  // A key for no window: SDL believes none has the keyboard, yet the display gave it to one of
  // ours (after a window manager was replaced, the first letters typed came so). It goes there,
  // and SDL is told which window has the keyboard.
  // Where the display cannot say either (the keyboard moved on while the new window manager took
  // the windows over), the window that had it last.
  SDL_Window* to = nullptr;
  for (auto& [form, shown] : windows_)
    if (x11::holds_keyboard(shown.window)) to = shown.window;
  if (!to) to = SDL_GetWindowFromID(last_keyboard_window_);
  Form* f = to ? form_of(SDL_GetWindowID(to)) : nullptr;
  if (!f || !f->loaded() || !f->Visible.get()) return nullptr;
  x11::take_keyboard(to);
  return f;
}

void SdlBackend::window_event(const SDL_WindowEvent& e) {
  InputEvent ev;
  if (e.event == SDL_WINDOWEVENT_LEAVE) tracked_pointer_.left();
  Form* f = form_of(e.windowID);
  if (!f) return;
  ev.form = f;
  if (e.event == SDL_WINDOWEVENT_CLOSE) {
    ev.kind = InputEvent::Kind::Close;
    app().post(ev);
  } else if (e.event == SDL_WINDOWEVENT_EXPOSED || e.event == SDL_WINDOWEVENT_RESTORED) {
    windows_[f].full = true;  // the display lost what was shown: send the whole frame again
    ev.kind = InputEvent::Kind::Expose;
    app().post(ev);
    if (e.event == SDL_WINDOWEVENT_RESTORED) {
      if (Form* b = blocking_window(*f)) bring_forward(*b);
    }
  } else if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    ev.kind = InputEvent::Kind::Deactivate;
    app().post(ev);
  } else if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    last_keyboard_window_ = e.windowID;
    // A window that waits for another hands the keyboard on to it.
    if (Form* b = blocking_window(*f)) bring_forward(*b);
  } else if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED && windows_[f].full_screen) {
    // The display has made the window as large as the monitor, or the monitor has changed
    // under it (a new mode).
    refit(windows_[f]);
    ev.kind = InputEvent::Kind::Expose;
    app().post(ev);
  } else if (e.event == SDL_WINDOWEVENT_MOVED) {
    // Over a monitor, and on the way back from it until the window stands where it was, a move
    // is the display's doing: the game's place for the window stays.
    Window& shown = windows_[f];
    if (shown.full_screen) return;
    if (shown.restoring > 0) {
      if (e.data1 == shown.x && e.data2 == shown.y) {
        shown.restoring = 0;
      } else {
        --shown.restoring;
        put_back(shown);
      }
      return;
    }
    const FrameMetrics fm = f->frame();
    f->Left.init(px_to_twips(e.data1 - fm.left));
    f->Top.init(px_to_twips(e.data2 + menu_bar_height(*f) - fm.top));
    content_origin(*f, shown.x, shown.y);
  }
}

void SdlBackend::handle(const SDL_Event& e) {
  if (e.type >= SDL_CONTROLLERAXISMOTION && e.type <= SDL_CONTROLLERDEVICEREMAPPED) {
    gamepads_.handle(e, focused_form());
    return;
  }
  switch (e.type) {
    case SDL_QUIT:
      // Asked to end from outside (a signal, the session ending): every setting and score is
      // written the moment it changes, so there is nothing to save.
      throw ProgramEnd{0, {}};
    case SDL_WINDOWEVENT: window_event(e.window); return;
    case SDL_MOUSEMOTION:
      if (Form* f = form_of(e.motion.windowID)) {
        int x = e.motion.x, y = e.motion.y;
        pointer_in_window(windows_[f], x, y, /*hold=*/true);
        track_motion(*f, x, y);
        pointer_input(*f, InputEvent::Kind::MouseMove, x, y, buttons_held(e.motion.state), 1,
                      shift_state(SDL_GetModState()));
      }
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: mouse_button(e.button); return;
    case SDL_KEYDOWN:
      if (Form* f = keyed_form(e.key.windowID))
        key_input(*f, key_code(e.key.keysym.sym), shift_state(e.key.keysym.mod));
      return;
    case SDL_KEYUP:
      if (Form* f = form_of(e.key.windowID)) key_release(*f, key_code(e.key.keysym.sym), shift_state(e.key.keysym.mod));
      return;
    case SDL_TEXTEDITING:
    case SDL_TEXTEDITING_EXT:
    case SDL_TEXTINPUT: text_event(e); return;
    default: return;
  }
}

void SdlBackend::mouse_button(const SDL_MouseButtonEvent& e) {
  // A click in a window gives it the keyboard, window manager or not: with none (it went away,
  // or was never there), nothing else would, and the name box could not be typed in. The
  // display is asked too, as SDL may not have heard that the keyboard went.
  if (e.type == SDL_MOUSEBUTTONDOWN)
    if (SDL_Window* w = SDL_GetWindowFromID(e.windowID); w && (SDL_GetKeyboardFocus() != w || !x11::holds_keyboard(w)))
      x11::take_keyboard(w);
  if (Form* f = form_of(e.windowID)) {
    int x = e.x, y = e.y;
    pointer_in_window(windows_[f], x, y, /*hold=*/false);
    pointer_input(*f, e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp, x, y,
                  button_of(e.button), e.clicks, shift_state(SDL_GetModState()));
  }
}

void SdlBackend::text_event(const SDL_Event& e) {
  InputEvent ev;
  if (e.type == SDL_TEXTINPUT) {
    Form* f = keyed_form(e.text.windowID);
    if (!f) return;
    ev.kind = InputEvent::Kind::Text;
    ev.form = f;
    ev.text = e.text.text;
    app().post(ev);
    return;
  }
  // A composition in progress; the long form's text is SDL's to free once read.
  const bool ext = e.type == SDL_TEXTEDITING_EXT;
  if (Form* f = form_of(ext ? e.editExt.windowID : e.edit.windowID)) {
    ev.kind = InputEvent::Kind::Editing;
    ev.form = f;
    ev.text = ext ? (e.editExt.text ? e.editExt.text : "") : e.edit.text;
    ev.cursor = ext ? e.editExt.start : e.edit.start;
    app().post(ev);
  }
  if (ext) SDL_free(e.editExt.text);
}

}  // namespace qorv
