// Window-manager hints through Xlib, on the display connection SDL opened.
#include "platform/sdl/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <cstring>
#endif

namespace qorv::x11 {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// SDL's connection to the display, once a window has been seen on it.
Display* g_display = nullptr;

bool native(SDL_Window* window, Display*& display, Window& xwindow) {
  if (!window) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  g_display = display;
  return true;
}

Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

// The Motif hints most window managers read for a frame's buttons and functions.
struct MotifHints {
  unsigned long flags, functions, decorations;
  long input_mode;
  unsigned long status;
};
constexpr unsigned long kMwmHintsFunctions = 1, kMwmHintsDecorations = 2;
constexpr unsigned long kFuncMove = 4, kFuncMinimize = 8, kFuncMaximize = 16, kFuncClose = 32;
constexpr unsigned long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32, kDecorMaximize = 64;

void add_state(Display* display, Window xwindow, const char* state) {
  // Before the window is mapped the state is a plain property the window manager reads.
  Atom value = atom(display, state);
  XChangeProperty(display, xwindow, atom(display, "_NET_WM_STATE"), XA_ATOM, 32, PropModeAppend,
                  reinterpret_cast<unsigned char*>(&value), 1);
}

// Puts states of a window on or off: on an unmapped window the property itself, read when it is
// shown (the others kept, none twice); on a mapped one through the window manager, which owns the
// property then. Up to two states, as one message carries.
void change_state(Display* display, Window xwindow, const Atom* states, int count, bool on) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xwindow, &attributes)) return;
  const Atom state = atom(display, "_NET_WM_STATE");
  if (attributes.map_state == IsUnmapped) {
    Atom type = 0;
    int format = 0;
    unsigned long found = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> kept;
    if (XGetWindowProperty(display, xwindow, state, 0, 64, False, XA_ATOM, &type, &format, &found, &after, &data) ==
            Success &&
        data) {
      const Atom* atoms = reinterpret_cast<const Atom*>(data);
      for (unsigned long i = 0; i < found; ++i)
        if (std::find(states, states + count, atoms[i]) == states + count) kept.push_back(atoms[i]);
      XFree(data);
    }
    if (on) kept.insert(kept.end(), states, states + count);
    XChangeProperty(display, xwindow, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(kept.data()), static_cast<int>(kept.size()));
  } else {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = xwindow;
    e.xclient.message_type = state;
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0;  // add or remove
    for (int i = 0; i < count && i < 2; ++i) e.xclient.data.l[1 + i] = static_cast<long>(states[i]);
    e.xclient.data.l[3] = 1;  // asked by the application
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  }
}

XErrorHandler g_previous_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  // A window gone between a look at it and a request about it (one of ours as the game closes it,
  // a window manager's frame as that window manager goes) is no reason to end the game: the
  // request is simply lost, and whoever made it sees it fail.
  if (error->error_code == BadWindow) return 0;
  return g_previous_handler ? g_previous_handler(display, error) : 0;
}

}  // namespace

void survive_vanished_windows() {
  XErrorHandler previous = XSetErrorHandler(on_x_error);
  if (previous != on_x_error) g_previous_handler = previous;
}

void set_frame(SDL_Window* window, const Frame& frame) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!native(window, display, xwindow)) return;
  if (frame.title) {
    MotifHints hints{kMwmHintsFunctions | kMwmHintsDecorations, kFuncMove, kDecorBorder | kDecorTitle, 0, 0};
    if (frame.close_box) {
      hints.functions |= kFuncClose;
      hints.decorations |= kDecorMenu;
    }
    if (frame.min_button) {
      hints.functions |= kFuncMinimize;
      hints.decorations |= kDecorMinimize;
    }
    if (frame.max_button) {
      hints.functions |= kFuncMaximize;
      hints.decorations |= kDecorMaximize;
    }
    const Atom motif = atom(display, "_MOTIF_WM_HINTS");
    XChangeProperty(display, xwindow, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints), 5);
  }
  if (frame.tool || frame.dialog) {
    Atom type = atom(display, frame.tool ? "_NET_WM_WINDOW_TYPE_UTILITY" : "_NET_WM_WINDOW_TYPE_DIALOG");
    XChangeProperty(display, xwindow, atom(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&type), 1);
  }
  XFlush(display);
}

void set_owner(SDL_Window* window, SDL_Window* owner, bool modal) {
  Display* display = nullptr;
  Window xwindow = 0, xowner = 0;
  if (!native(window, display, xwindow)) return;
  if (owner && native(owner, display, xowner)) {
    XSetTransientForHint(display, xwindow, xowner);
  } else {
    XDeleteProperty(display, xwindow, XA_WM_TRANSIENT_FOR);
  }
  XWindowAttributes attributes;
  if (modal && XGetWindowAttributes(display, xwindow, &attributes) && attributes.map_state == IsUnmapped)
    add_state(display, xwindow, "_NET_WM_STATE_MODAL");
  XFlush(display);
}

void set_above(SDL_Window* window, bool above) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!native(window, display, xwindow)) return;
  const Atom above_atom = atom(display, "_NET_WM_STATE_ABOVE");
  change_state(display, xwindow, &above_atom, 1, above);
  XFlush(display);
}

void set_listed(SDL_Window* window, bool listed) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!native(window, display, xwindow)) return;
  const Atom skip[2] = {atom(display, "_NET_WM_STATE_SKIP_TASKBAR"), atom(display, "_NET_WM_STATE_SKIP_PAGER")};
  change_state(display, xwindow, skip, 2, !listed);
  XFlush(display);
}

void focus(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!native(window, display, xwindow)) return;
  // Only a viewable window may take the focus; asking for an unmapped one is an X error.
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xwindow, &attributes) || attributes.map_state != IsViewable) return;
  XSetInputFocus(display, xwindow, RevertToPointerRoot, CurrentTime);
  XFlush(display);
}

bool put_rects(SDL_Window* window, const SDL_Surface* surface, const SDL_Rect* rects, int count) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888 || !native(window, display, xwindow)) return false;
  // SDL draws a window without OpenGL in the screen's own visual: the surface's rows are then
  // the server's own pixels when that visual is 24-bit true colour in 32-bit pixels.
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  if (DefaultDepth(display, screen) != 24 || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
      visual->blue_mask != 0xFF)
    return false;
  XImage* image =
      XCreateImage(display, visual, 24, ZPixmap, 0, static_cast<char*>(surface->pixels),
                   static_cast<unsigned>(surface->w), static_cast<unsigned>(surface->h), 32, surface->pitch);
  if (!image) return false;
  if (image->bits_per_pixel != 32) {
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    XPutImage(display, xwindow, DefaultGC(display, screen), image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
              static_cast<unsigned>(r.h));
  }
  image->data = nullptr;  // the surface's pixels stay SDL's
  XDestroyImage(image);
  XFlush(display);
  return true;
}

bool is_x11(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  return native(window, display, xwindow);
}

std::string visual_problem(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!native(window, display, xwindow)) return "";
  const int screen = DefaultScreen(display);
  const int visual_class = DefaultVisual(display, screen)->c_class;
  if (visual_class == TrueColor || visual_class == DirectColor) return "";
  return "the X screen has a depth of " + std::to_string(DefaultDepth(display, screen)) +
         " bits with a colour map, which the game cannot draw on: run the X server at a depth of 16, 24 or 30 "
         "bits\n";
}

namespace {

// Where a channel's bits lie in a pixel of the visual, and how an 8-bit value becomes them.
struct Channel {
  int shift = 0;
  unsigned long max = 0;
  explicit Channel(unsigned long mask) {
    while (mask != 0 && (mask & 1) == 0) {
      mask >>= 1;
      ++shift;
    }
    max = mask;
  }
  unsigned long from8(std::uint32_t value) const { return ((value * max + 127) / 255) << shift; }
};

}  // namespace

bool put_rects_converted(SDL_Window* window, const SDL_Surface* surface, const SDL_Rect* rects, int count) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!surface || !native(window, display, xwindow)) return false;
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  const Channel red(visual->red_mask), green(visual->green_mask), blue(visual->blue_mask);
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
                                 nullptr, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), 32, 0);
    if (!image) return false;
    std::vector<char> pixels(static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(r.h));
    image->data = pixels.data();
    for (int y = 0; y < r.h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(surface->pixels) +
                                                               (r.y + y) * surface->pitch) +
                        r.x;
      for (int x = 0; x < r.w; ++x) {
        const std::uint32_t p = row[x];
        XPutPixel(image, x, y, red.from8((p >> 16) & 0xFF) | green.from8((p >> 8) & 0xFF) | blue.from8(p & 0xFF));
      }
    }
    XPutImage(display, xwindow, DefaultGC(display, screen), image, 0, 0, r.x, r.y, static_cast<unsigned>(r.w),
              static_cast<unsigned>(r.h));
    image->data = nullptr;  // the vector's
    XDestroyImage(image);
  }
  XFlush(display);
  return true;
}

void forget_display() { g_display = nullptr; }

_XDisplay* sdl_display() { return g_display; }

bool frame_extents(SDL_Window* window, FrameExtents& extents) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!native(window, display, xwindow)) return false;
  Atom type = 0;
  int format = 0;
  unsigned long found = 0, after = 0;
  unsigned char* data = nullptr;
  bool known = false;
  if (XGetWindowProperty(display, xwindow, atom(display, "_NET_FRAME_EXTENTS"), 0, 4, False, XA_CARDINAL, &type,
                         &format, &found, &after, &data) == Success &&
      data) {
    if (format == 32 && found == 4) {
      // Format 32 comes as longs, whatever their size.
      const long* v = reinterpret_cast<const long*>(data);
      extents = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
      known = true;
    }
    XFree(data);
  }
  return known;
}

bool content_place(SDL_Window* window, int& x, int& y) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!native(window, display, xwindow)) return false;
  Window child = 0;
  return XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &x, &y, &child) == True;
}

bool move_content(SDL_Window* window, int x, int y, const FrameExtents& frame) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!native(window, display, xwindow)) return false;
  // The window manager puts the frame's corner where the window is asked to go (north-west
  // gravity, SDL's default).
  XMoveWindow(display, xwindow, x - frame.left, y - frame.top);
  XFlush(display);
  return true;
}

bool holds_keyboard(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!native(window, display, xwindow)) return false;
  Window focused = 0;
  int revert = 0;
  XGetInputFocus(display, &focused, &revert);
  if (focused == xwindow) return true;
  if (focused != PointerRoot) return false;
  // The keyboard follows the pointer (no window manager gave it to a window): the window the
  // pointer is over has it.
  Window root = 0, child = 0;
  int root_x = 0, root_y = 0, x = 0, y = 0;
  unsigned mask = 0;
  XWindowAttributes attributes;
  return XQueryPointer(display, xwindow, &root, &child, &root_x, &root_y, &x, &y, &mask) == True &&
         XGetWindowAttributes(display, xwindow, &attributes) && attributes.map_state == IsViewable && x >= 0 &&
         y >= 0 && x < attributes.width && y < attributes.height;
}

void take_keyboard(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!native(window, display, xwindow)) return;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xwindow, &attributes) || attributes.map_state != IsViewable) return;
  Window focused = 0;
  int revert = 0;
  XGetInputFocus(display, &focused, &revert);
  // The display may give the keyboard to the window already while SDL never heard of it (a window
  // manager that went away, or one that took over, leaves no focus event SDL counts): taken away
  // and given again, the window is told.
  if (focused == xwindow) XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
  XSetInputFocus(display, xwindow, RevertToPointerRoot, CurrentTime);
  XFlush(display);
}

bool query_pointer(int& x, int& y) {
  if (!g_display) return false;
  Window root = 0, child = 0;
  int win_x = 0, win_y = 0;
  unsigned int mask = 0;
  return XQueryPointer(g_display, DefaultRootWindow(g_display), &root, &child, &x, &y, &win_x, &win_y, &mask) == True;
}

namespace {
// SDL's connection to the display once a window has shown it; before the first window, a short one
// of our own for as long as this lives. Empty where SDL does not run on X11.
class Connection {
 public:
  Connection() : display_(g_display) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!display_ && driver && std::strcmp(driver, "x11") == 0) display_ = own_ = XOpenDisplay(nullptr);
  }
  ~Connection() {
    if (own_) XCloseDisplay(own_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* display() const { return display_; }

 private:
  Display* display_ = nullptr;
  Display* own_ = nullptr;
};
}  // namespace

bool monitors(std::vector<Rect>& out) {
  const Connection connection;
  Display* display = connection.display();
  if (!display) return false;
  out.clear();
  int events = 0, errors = 0, major = 0, minor = 0;
  if (XRRQueryExtension(display, &events, &errors) && XRRQueryVersion(display, &major, &minor) &&
      (major > 1 || (major == 1 && minor >= 5))) {
    int count = 0;
    if (XRRMonitorInfo* list = XRRGetMonitors(display, DefaultRootWindow(display), True, &count)) {
      for (int i = 0; i < count; ++i) out.push_back(Rect{list[i].x, list[i].y, list[i].width, list[i].height});
      XRRFreeMonitors(list);
    }
  }
  return !out.empty();
}

std::optional<std::string> resource(const char* name, const char* resource_class) {
  const Connection connection;
  Display* display = connection.display();
  if (!display) return std::nullopt;
  std::optional<std::string> found;
  // The resources the desktop put on the display (RESOURCE_MANAGER, what `xrdb -query` shows),
  // matched as Xlib matches any resource.
  if (const char* resources = XResourceManagerString(display)) {
    XrmInitialize();
    if (XrmDatabase database = XrmGetStringDatabase(resources)) {
      char* type = nullptr;
      XrmValue value{};
      if (XrmGetResource(database, name, resource_class, &type, &value) && value.addr)
        found.emplace(value.addr, ::strnlen(value.addr, value.size));
      XrmDestroyDatabase(database);
    }
  }
  return found;
}

#else

bool monitors(std::vector<Rect>&) { return false; }
std::optional<std::string> resource(const char*, const char*) { return std::nullopt; }
void forget_display() {}
_XDisplay* sdl_display() { return nullptr; }
bool frame_extents(SDL_Window*, FrameExtents&) { return false; }
bool holds_keyboard(SDL_Window*) { return false; }
bool move_content(SDL_Window*, int, int, const FrameExtents&) { return false; }
bool content_place(SDL_Window*, int&, int&) { return false; }
void take_keyboard(SDL_Window*) {}
bool query_pointer(int&, int&) { return false; }
bool put_rects(SDL_Window*, const SDL_Surface*, const SDL_Rect*, int) { return false; }
bool is_x11(SDL_Window*) { return false; }
std::string visual_problem(SDL_Window*) { return ""; }
bool put_rects_converted(SDL_Window*, const SDL_Surface*, const SDL_Rect*, int) { return false; }
void survive_vanished_windows() {}
void set_frame(SDL_Window*, const Frame&) {}
void set_owner(SDL_Window*, SDL_Window*, bool) {}
void set_above(SDL_Window*, bool) {}
void set_listed(SDL_Window*, bool) {}
void focus(SDL_Window*) {}

#endif

}  // namespace qorv::x11
