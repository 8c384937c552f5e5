// The desktop's word on the display scale: its environment and its X resources.
#include "platform/sdl/desktop_scale.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/x11_window.h"

namespace qorv {

namespace {

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace

ScaleChoice choose_desktop_scale(std::optional<double> option) {
  ScaleSources sources;
  sources.option = option;
  sources.environment = environment("QORV2000_SCALE");
  const bool player_said = option || (sources.environment && parse_scale(*sources.environment));
  if (!player_said) {
    sources.xft_dpi = x11::resource("Xft.dpi", "Xft.Dpi");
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
