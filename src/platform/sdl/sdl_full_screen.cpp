// A window over the whole of its monitor: SDL makes it as large as the monitor, the content is
// drawn afresh at its own scale in the middle with black around, and the pointer is mapped
// between the monitor's pixels and the window the game still believes in.
#include <SDL.h>

#include <algorithm>

#include "platform/form.h"
#include "platform/render.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/x11_window.h"
#include "platform/twips.h"

namespace qorv {

void SdlBackend::set_full_screen(Form& form, bool on) {
  if (on) full_screen_wanted_.insert(&form);
  else full_screen_wanted_.erase(&form);
  auto shown = windows_.find(&form);
  if (shown != windows_.end() && form.loaded() && form.Visible.get()) apply_full_screen(shown->second, on);
}

void SdlBackend::apply_full_screen(Window& shown, bool on) {
  if (shown.full_screen == on) return;
  Form& form = *shown.form;
  SDL_Window* const w = shown.window;
  // The spot of the field under the pointer, in the game's screen pixels, so that the pointer
  // stands over the same spot afterwards: SDL would put it back at its old place in the window,
  // taken as a place in the window as it is now.
  int spot_x = 0, spot_y = 0;
  screen_pointer(spot_x, spot_y);
  to_game_screen(spot_x, spot_y);
  if (on) {
    shown.fit = fit_window(form, *this);
    shown.windowed_frame = frame_of(shown);
    shown.full_screen = true;
    shown.restoring = 0;
    SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    shown.full_screen = false;
    SDL_SetWindowFullscreen(w, 0);
    // Back where it was: the game's place for it never changed while it covered the monitor.
    SDL_SetWindowSize(w, std::max(1, form.client_width_px()),
                      std::max(1, form.client_height_px() + menu_bar_height(form)));
    content_origin(form, shown.x, shown.y);
    shown.restoring = 8;
    put_back(shown);
  }
  int cx = 0, cy = 0;
  content_origin(form, cx, cy);
  spot_x = std::clamp(spot_x, cx, cx + std::max(1, form.client_width_px()) - 1);
  spot_y = std::clamp(spot_y, cy + menu_bar_height(form),
                      cy + menu_bar_height(form) + std::max(1, form.client_height_px()) - 1);
  to_real_screen(spot_x, spot_y);
  SDL_WarpMouseGlobal(spot_x, spot_y);
  tracked_pointer_.moved();
  shown.full = true;
  form.dirty = true;
}

void SdlBackend::refit(Window& shown) {
  shown.fit = fit_window(*shown.form, *this);
  shown.full = true;
  shown.form->dirty = true;
}

bool SdlBackend::in_transit(const Window& shown) {
  if (shown.restoring > 0) return true;
  if (!shown.full_screen) return false;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(shown.window, &x, &y);
  SDL_GetWindowSize(shown.window, &w, &h);
  const Rect& m = shown.fit.monitor;
  return x != m.x || y != m.y || w != m.w || h != m.h;
}

void SdlBackend::screen_pointer(int& x, int& y) {
  if (!x11::query_pointer(x, y)) SDL_GetGlobalMouseState(&x, &y);
}

void SdlBackend::pointer_in_window(Window& shown, int& x, int& y, bool hold) {
  if (!shown.full_screen && shown.restoring == 0) return;
  // On the way to the monitor or back, a point in the window is one in a window the display is
  // still moving: which place it was measured from is not known, so the display is asked where
  // the pointer is. Over the monitor, the window stands at the monitor's corner.
  int sx = 0, sy = 0;
  if (in_transit(shown)) {
    screen_pointer(sx, sy);
  } else {
    sx = shown.fit.monitor.x + x;
    sy = shown.fit.monitor.y + y;
  }
  if (shown.full_screen) {
    // Held as a window is held: while the game confines the pointer (the ball in play), never
    // while it waits or is paused, when the player may want another monitor.
    if (hold && grabbed_ == shown.form) keep_on_field(shown, sx, sy);
    x = sx - shown.fit.monitor.x;
    y = sy - shown.fit.monitor.y;
    to_game_window(shown, x, y);
  } else {
    x = sx - shown.x;
    y = sy - shown.y;
  }
}

void SdlBackend::keep_on_field(const Window& shown, int& x, int& y) {
  const Rect& field = shown.fit.content;
  const int kept_x = std::clamp(x, field.x, field.x + field.w - 1);
  const int kept_y = std::clamp(y, field.y, field.y + field.h - 1);
  if (kept_x == x && kept_y == y) return;
  x = kept_x;
  y = kept_y;
  SDL_WarpMouseGlobal(x, y);
  tracked_pointer_.moved();
}

// The content to where it stood, in the frame the window manager gives the window back (it may
// not have said yet: then again at its next report of a move).
void SdlBackend::put_back(Window& shown) {
  FrameExtents frame;
  if (!x11::frame_extents(shown.window, frame) || !x11::move_content(shown.window, shown.x, shown.y, frame))
    SDL_SetWindowPosition(shown.window, shown.x, shown.y);
}

SdlBackend::Window* SdlBackend::full_screen_window() {
  for (auto& [form, shown] : windows_)
    if (shown.full_screen && form->loaded() && form->Visible.get()) return &shown;
  return nullptr;
}

void SdlBackend::content_offset(const Window& shown, int& x, int& y) {
  x = shown.fit.content.x - shown.fit.monitor.x;
  y = shown.fit.content.y - shown.fit.monitor.y;
}

void SdlBackend::to_game_window(const Window& shown, int& x, int& y) {
  int ox = 0, oy = 0;
  content_offset(shown, ox, oy);
  x = rescaled_point(x - ox, shown.fit.scale, display_scale());
  y = rescaled_point(y - oy, shown.fit.scale, display_scale());
}

void SdlBackend::to_game_screen(int& x, int& y) {
  const Window* shown = full_screen_window();
  if (!shown || !shown->fit.monitor.contains(x, y)) return;
  int lx = x - shown->fit.monitor.x, ly = y - shown->fit.monitor.y;
  to_game_window(*shown, lx, ly);
  int cx = 0, cy = 0;
  content_origin(*shown->form, cx, cy);
  x = cx + lx;
  y = cy + ly;
}

void SdlBackend::to_real_screen(int& x, int& y) {
  const Window* shown = full_screen_window();
  if (!shown) return;
  int cx = 0, cy = 0;
  content_origin(*shown->form, cx, cy);
  const Rect& m = shown->fit.monitor;
  x = std::clamp(shown->fit.content.x + rescaled_point(x - cx, display_scale(), shown->fit.scale), m.x, m.x + m.w - 1);
  y = std::clamp(shown->fit.content.y + rescaled_point(y - cy, display_scale(), shown->fit.scale), m.y, m.y + m.h - 1);
}

// The whole content on black when all of it must go (`areas` null, or a new surface), else the
// changed areas, given in the window's pixels as the game sees them, at the content's scale.
void SdlBackend::present_full_screen(Window& shown, SDL_Surface* surface, const std::vector<Rect>* areas) {
  Form& form = *shown.form;
  const double game_scale = display_scale();
  const int game_menu_h = menu_bar_height(form);
  const ScaleScope scale(shown.fit.scale);
  int ox = 0, oy = 0;
  content_offset(shown, ox, oy);
  const Rect content{0, 0, form.client_width_px(), form.client_height_px() + menu_bar_height(form)};
  // The part of the content the surface has room for (less while the display is still sizing it).
  const Rect room = intersect(content, {-ox, -oy, surface->w, surface->h});
  const std::uint32_t fmt = surface->format->format;
  if ((fmt != SDL_PIXELFORMAT_RGB888 && fmt != SDL_PIXELFORMAT_ARGB8888) || SDL_MUSTLOCK(surface)) {
    // Another pixel format: SDL converts the whole frame.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (!convert_whole_frame(form, surface, ox, oy)) return;
    SDL_UpdateWindowSurface(shown.window);
    shown.full = false;
    return;
  }
  std::vector<Rect> parts;
  const bool whole = shown.full || !areas;
  if (whole) {
    parts.push_back(room);
  } else {
    for (const Rect& a : *areas)
      parts.push_back(intersect(rescaled_area({a.x, a.y + game_menu_h, a.w, a.h}, game_scale, shown.fit.scale), room));
  }
  if (shown.full) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  std::vector<SDL_Rect>& sent = changed_rects_;
  sent.clear();
  for (const Rect& part : parts) {
    if (part.empty()) continue;
    renderer_.render_bands(form, part, raster_, [&](const Raster& band) {
      for (int row = band.y; row < band.y + band.height; ++row) {
        const std::uint32_t* src = band.at(band.x, row);
        auto* dst =
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + (row + oy) * surface->pitch);
        std::copy(src, src + band.width, dst + band.x + ox);
      }
    });
    sent.push_back(SDL_Rect{part.x + ox, part.y + oy, part.w, part.h});
  }
  if (shown.full) sent.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
  shown.full = false;
  if (!sent.empty()) send(shown, surface, sent);
}

}  // namespace qorv
