// What display the game is about to open, and what to say when it cannot.
#include "platform/sdl/display_check.h"

#include <cerrno>
#include <cstdlib>

namespace qorv {
namespace {

// Turns the null that getenv gives for an unset variable into "", so the functions below treat
// unset and empty alike.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// glibc's global from errno.h: the name the program was started by, without its directory.
std::string program() { return program_invocation_short_name; }

}  // namespace

std::string check_display_environment() {
  // A driver chosen by hand may need neither variable (SDL's dummy driver, for one), so they are
  // not required then.
  if (!env("SDL_VIDEODRIVER").empty()) return "";
  const std::string x11 = env("DISPLAY"), wayland = env("WAYLAND_DISPLAY");
  if (x11.empty() && wayland.empty()) {
    return program() +
           ": no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set; check that the game is started "
           "from a desktop session, or name its display (for example DISPLAY=:0)\n";
  }
  // Nothing is opened here: a named display may still not answer, which display_failure() words.
  return "";
}

bool only_x_display_named() {
  return env("SDL_VIDEODRIVER").empty() && env("WAYLAND_DISPLAY").empty() && !env("DISPLAY").empty();
}

std::string display_failure(const std::string& sdl_error) {
  const std::string x11 = env("DISPLAY"), wayland = env("WAYLAND_DISPLAY"), driver = env("SDL_VIDEODRIVER");
  std::string tried;
  // The driver comes first because it overrides the display variables. The last branch relies on
  // check_display_environment() having returned "": with no driver and no Wayland display, DISPLAY
  // is then set.
  if (!driver.empty()) tried = "a display through SDL_VIDEODRIVER=" + driver;
  else if (!wayland.empty() && !x11.empty()) tried = "the Wayland display " + wayland + " or the X display " + x11;
  else if (!wayland.empty()) tried = "the Wayland display " + wayland;
  else tried = "the X display " + x11;
  return program() + ": cannot open " + tried + (sdl_error.empty() ? "" : " (" + sdl_error + ")") +
         ": check that its server is running and that this user may connect to it\n";
}

}  // namespace qorv
