// Choosing X11 through Xwayland over native Wayland, and refusing what would crash.
#include "platform/sdl/video_driver.h"

#include <X11/Xlib.h>
#include <strings.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

void on_global(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}
void on_global_remove(void*, wl_registry*, std::uint32_t) {}

// False only for a Wayland display that answers and offers no seat: SDL 2.26's Wayland driver
// then dereferences the missing input at start (seen on weston's headless backend).
bool wayland_has_seat() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return true;  // nothing to crash on: SDL reports the failure itself
  bool seat = false;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kListener{on_global, on_global_remove};
  wl_registry_add_listener(registry, &kListener, &seat);
  wl_display_roundtrip(display);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return seat;
}

}  // namespace

std::string choose_video_driver() {
  if (set("QORV2000_VIDEODRIVER")) {
    setenv("SDL_VIDEODRIVER", std::getenv("QORV2000_VIDEODRIVER"), 1);
  } else if (set("SDL_VIDEODRIVER") && !is("SDL_VIDEODRIVER", "wayland")) {
    return {};  // a driver chosen on purpose (the tests' dummy driver)
  } else if (!set("WAYLAND_DISPLAY") && !is("SDL_VIDEODRIVER", "wayland")) {
    return {};  // a plain X session
  } else if (x_display_answers()) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return {};
  }
  if (set("SDL_VIDEODRIVER") && !is("SDL_VIDEODRIVER", "wayland")) return {};
  if (wayland_has_seat()) return {};
  return "qorv2000: the Wayland display offers no seat (no pointer, no keyboard), and there is no X display to use "
         "instead\n";
}

}  // namespace qorv
