// The desktop's word on the display scale, through Xlib and wayland-client on short connections of
// our own (SDL's are reached only through a window, and none is open yet).
#include "platform/sdl/desktop_scale.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// The scale of the first output the compositor lists that tells one (wl_output's scale event,
// which a compositor sends before the output's done). Where the game's window will go is not known
// on Wayland; the first output is the one SDL calls display 0.
struct Outputs {
  std::optional<int> scale;
};

void on_geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
                 const char*, std::int32_t) {}
void on_mode(void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {}
void on_done(void*, wl_output*) {}
void on_scale(void* data, wl_output*, std::int32_t factor) {
  auto* outputs = static_cast<Outputs*>(data);
  if (!outputs->scale) outputs->scale = factor;
}
void on_name(void*, wl_output*, const char*) {}
void on_description(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener{on_geometry, on_mode, on_done, on_scale, on_name, on_description};

struct Registry {
  Outputs* outputs;
  std::vector<wl_output*> bound;
};

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto* found = static_cast<Registry*>(data);
  // The scale event came with version 2.
  if (std::strcmp(interface, wl_output_interface.name) != 0 || version < 2) return;
  auto* output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
  wl_output_add_listener(output, &kOutputListener, found->outputs);
  found->bound.push_back(output);
}
void on_global_remove(void*, wl_registry*, std::uint32_t) {}

std::optional<int> wayland_output_scale() {
  if (!driver_is("wayland")) return std::nullopt;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return std::nullopt;
  Outputs outputs;
  Registry found{&outputs, {}};
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kListener{on_global, on_global_remove};
  wl_registry_add_listener(registry, &kListener, &found);
  // The first round trip lists the outputs, the second brings what each tells of itself.
  wl_display_roundtrip(display);
  if (!found.bound.empty()) wl_display_roundtrip(display);
  for (wl_output* output : found.bound) wl_output_destroy(output);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return outputs.scale;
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
    // Asked only where nothing before it decides: it costs the compositor two round trips.
    if (choose_scale(sources).source == ScaleSource::Nothing) sources.wayland_output = wayland_output_scale();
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
