// Choosing X11, through Xwayland on a Wayland desktop, and never SDL's Wayland driver.
#include "platform/sdl/video_driver.h"

#include <X11/Xlib.h>
#include <strings.h>

#include <cerrno>
#include <cstdlib>

namespace qorv {

namespace {

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool is(const char* name, const char* value) {
  const char* v = std::getenv(name);
  return v && strcasecmp(v, value) == 0;
}

// An X display that answers (Xwayland starts on the first connection).
bool x_display_answers() {
  if (!set("DISPLAY")) return false;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XCloseDisplay(display);
  return true;
}

}  // namespace

std::string choose_video_driver() {
  const bool wayland_asked = is("QORV2000_VIDEODRIVER", "wayland") || is("SDL_VIDEODRIVER", "wayland");
  if (set("QORV2000_VIDEODRIVER") && !wayland_asked) {
    setenv("SDL_VIDEODRIVER", std::getenv("QORV2000_VIDEODRIVER"), 1);
    return {};
  }
  if (set("SDL_VIDEODRIVER") && !wayland_asked) return {};   // a driver chosen on purpose (the tests' dummy)
  if (!set("WAYLAND_DISPLAY") && !wayland_asked) return {};  // a plain X session
  if (x_display_answers()) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return {};
  }
  return std::string(program_invocation_short_name) +
         ": the game runs on an X display, through Xwayland on a Wayland desktop, and none answers" +
         (set("DISPLAY") ? " at DISPLAY=" + std::string(std::getenv("DISPLAY"))
                         : std::string(" (DISPLAY is not set)")) +
         ": start the desktop's Xwayland, or name an X display\n";
}

}  // namespace qorv
