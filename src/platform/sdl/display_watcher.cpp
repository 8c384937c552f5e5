// Watching SDL's X connection: looks, waits, and what the events read so far hold.
#include "platform/sdl/display_watcher.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/x11_window.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace qorv {

namespace {

// How long SDL holds back a window's loss of the keyboard (in case it comes back at once), and a
// little more.
constexpr std::int64_t kSdlFocusDelayNs = 210'000'000;

}  // namespace

DisplayWatcher::Taken DisplayWatcher::take(Connection connection, std::int64_t now, bool in_tick, bool typing,
                                           bool pads) {
  // One look at the display connection, then everything it brought. A game pass takes events 240
  // times a second, and SDL's pump looks at the connection several times over even when nothing
  // came: it runs when the display sent something, and now and then for what SDL keeps time for
  // itself. That is a signal's quit (a signal that wakes the wait is pumped at once; one that
  // comes during a pass's sleep waits for this), the screen saver's reset every 30 s, and, while
  // text is typed, an input method's answers over D-Bus, which do not wake a wait on the display
  // connection: every 50 ms then, every 250 ms otherwise. The passes that run together on one
  // wake-up look once, at the first: what came since is less than a millisecond old and is read
  // at the next wake-up.
  Taken taken;
  bool came = false;  // ... and something came (or a signal woke the wait)
  switch (connection) {
    case Connection::Look:
      taken.read = now - last_look_ns_ >= 1'000'000;
      came = taken.read && input_pending();
      break;
    case Connection::Watched: taken.read = true; break;
    case Connection::Woken: taken.read = came = true; break;
  }
  if (!taken.read) return taken;
  last_look_ns_ = now;
  const std::int64_t own_period = typing ? 50'000'000 : 250'000'000;
  const bool focus_loss_due = focus_loss_pump_ns_ >= 0 && now >= focus_loss_pump_ns_;
  if (came || focus_loss_due || pads || now - last_sdl_pump_ns_ >= own_period) {
    const Queued what = came ? queued() : Queued{};
    // SDL reports a loss of the keyboard 200 ms after it reads it: during play, pump again then
    // rather than up to a quarter of a second later.
    if (in_tick && what.focus_loss) focus_loss_pump_ns_ = now + kSdlFocusDelayNs;
    else if (focus_loss_due) focus_loss_pump_ns_ = -1;
    taken.pump_sdl = true;
    last_sdl_pump_ns_ = now;
  }
  return taken;
}

#if defined(SDL_VIDEO_DRIVER_X11)

bool DisplayWatcher::input_pending() {
  Display* display = x11::sdl_display();
  if (!display) return true;
  watch_root();
  quiet_since_look_ = false;
  // Sends what is buffered, then reads the connection without waiting.
  const bool pending = XEventsQueued(display, QueuedAfterFlush) > 0;
  next_request_at_look_ = XNextRequest(display);
  return pending;
}

DisplayWatcher::Wait DisplayWatcher::wait_ns(std::int64_t timeout_ns) {
  Display* display = x11::sdl_display();
  if (!display) return Wait::Unavailable;
  // A look first, which also sends what is buffered. None is needed when nothing was asked of the
  // display since a look that sent everything and found nothing, a wait that heard nothing came
  // since, and nothing was read into Xlib's queue meanwhile: what came since wakes the wait at
  // once. (Xlib reads the connection two or three times when it looks, which a ball waiting to be
  // launched would do at every frame.)
  const SignalWake::Result result = signals_.wait(ConnectionNumber(display), timeout_ns, [&] {
    const bool quiet = quiet_since_look_ && XNextRequest(display) == next_request_at_look_ && XQLength(display) == 0;
    return !quiet && input_pending();
  });
  quiet_since_look_ = result == SignalWake::Result::Quiet;
  return quiet_since_look_ ? Wait::Quiet : Wait::Woken;
}

DisplayWatcher::Queued DisplayWatcher::queued() {
  Display* display = x11::sdl_display();
  if (!display) return {};
  // Each event read is looked at where it waits, none taken: the look stops at the last one, so
  // the display is neither read nor waited for.
  struct Look {
    int left;
    Queued found;
  } look{XQLength(display), {}};
  if (look.left == 0) return {};
  auto at = [](Display*, XEvent* event, XPointer arg) -> Bool {
    auto* state = reinterpret_cast<Look*>(arg);
    const XFocusChangeEvent& focus = event->xfocus;
    // What SDL counts as a loss: not a grab's (a global shortcut's), not a child's.
    if (event->type == FocusOut && focus.mode != NotifyGrab && focus.mode != NotifyUngrab &&
        focus.detail != NotifyInferior && focus.detail != NotifyPointer)
      state->found.focus_loss = true;
    return --state->left == 0 ? True : False;
  };
  XEvent last;
  XPeekIfEvent(display, &last, at, reinterpret_cast<XPointer>(&look));
  return look.found;
}

void DisplayWatcher::watch_root() {
  Display* display = x11::sdl_display();
  if (display == display_) return;
  display_ = display;
  // The root's changes of size come as events on the connection, which wake the wait; the
  // events SDL asked of the root window are kept. (SDL asks its own again, alone, whenever it
  // makes a window: see window_made.)
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, root, &attributes)) return;
  XSelectInput(display, root, attributes.your_event_mask | StructureNotifyMask);
  root_w_ = attributes.width;
  root_h_ = attributes.height;
}

void DisplayWatcher::catch_root_events() {
  // SDL reads the connection itself too, and passes the root's events over: they are caught as
  // SDL reads them, and dropped at once.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_SetEventFilter(
      [](void* self, SDL_Event* event) -> int {
        if (event->type != SDL_SYSWMEVENT) return 1;
        if (event->syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
        const XEvent& x = event->syswm.msg->msg.x11.event;
        if (x.type == ConfigureNotify && x.xconfigure.window == x.xconfigure.event &&
            x.xconfigure.window == DefaultRootWindow(x.xconfigure.display))
          static_cast<DisplayWatcher*>(self)->root_configured_ = true;
        return 0;
      },
      this);
}

bool DisplayWatcher::screen_resized() {
  if (!root_configured_) return false;
  root_configured_ = false;
  // The root window's size is the screen's (xrandr resizes it to hold the new mode).
  int w = root_w_, h = root_h_;
  if (!screen_size(w, h) || (w == root_w_ && h == root_h_)) return false;
  root_w_ = w;
  root_h_ = h;
  return true;
}

bool DisplayWatcher::screen_size(int& w, int& h) {
  Display* display = x11::sdl_display();
  if (!display) return false;
  Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border, &depth)) return false;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  return true;
}

#else

bool DisplayWatcher::input_pending() { return true; }
DisplayWatcher::Wait DisplayWatcher::wait_ns(std::int64_t) { return Wait::Unavailable; }
DisplayWatcher::Queued DisplayWatcher::queued() { return {}; }
void DisplayWatcher::watch_root() {}
bool DisplayWatcher::screen_resized() { return false; }
bool DisplayWatcher::screen_size(int&, int&) { return false; }
void DisplayWatcher::catch_root_events() {}

#endif

DisplayWatcher::DisplayWatcher() { catch_root_events(); }

DisplayWatcher::~DisplayWatcher() {
  forget();
  SDL_SetEventFilter(nullptr, nullptr);
}

void DisplayWatcher::forget() {
  display_ = nullptr;
  quiet_since_look_ = false;
}

}  // namespace qorv
