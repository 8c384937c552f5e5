// The desktop's word on the display scale: its environment, and the X resources through a short
// connection of our own (SDL's is reached only through a window, and none is open yet).
#include "platform/sdl/desktop_scale.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace qorv {

namespace {

bool driver_is(const char* name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, name) == 0;
}

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

// Xft.dpi from the resources the desktop put on the display (RESOURCE_MANAGER, what `xrdb -query`
// shows), matched as Xlib matches any resource.
std::optional<std::string> xft_dpi() {
  if (!driver_is("x11")) return std::nullopt;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  std::optional<std::string> dpi;
  if (const char* resources = XResourceManagerString(display)) {
    XrmInitialize();
    if (XrmDatabase database = XrmGetStringDatabase(resources)) {
      char* type = nullptr;
      XrmValue value{};
      if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi.emplace(value.addr, ::strnlen(value.addr, value.size));
      XrmDestroyDatabase(database);
    }
  }
  XCloseDisplay(display);
  return dpi;
}

}  // namespace

ScaleChoice choose_desktop_scale(std::optional<double> option) {
  ScaleSources sources;
  sources.option = option;
  sources.environment = environment("QORV2000_SCALE");
  const bool player_said = option || (sources.environment && parse_scale(*sources.environment));
  if (!player_said) {
    sources.xft_dpi = xft_dpi();
    sources.gdk_scale = environment("GDK_SCALE");
  }
  return choose_scale(sources);
}

Rect work_area(const Rect& monitor) {
  // SDL's usable bounds are the display's less the window manager's work area (_NET_WORKAREA on
  // X11); a monitor RandR splits off a display takes the part that lies on it.
  Rect best;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(i, &usable) != 0) continue;
    const Rect part = intersect(monitor, Rect{usable.x, usable.y, usable.w, usable.h});
    if (!part.empty() && static_cast<long long>(part.w) * part.h > static_cast<long long>(best.w) * best.h) best = part;
  }
  return best.empty() ? monitor : best;
}

}  // namespace qorv
