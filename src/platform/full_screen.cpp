// The fit of a window's content over a monitor and the mapping between the two scales.
#include "platform/full_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/backend.h"
#include "platform/form.h"
#include "platform/render.h"
#include "platform/twips.h"

namespace qorv {

// Fits a window's unscaled content onto a monitor and carries areas and points from one scale to
// another. fit_window measures the content, picks the monitor under the window's centre and leaves
// the arithmetic to fit_content. The two functions at the end pass the request to the backend;
// with no backend, setting does nothing and asking gives false.
FieldFit fit_content(Rect monitor, int own_w, int own_h) {
  FieldFit fit;
  fit.monitor = monitor;
  if (own_w <= 0 || own_h <= 0 || monitor.empty()) {
    fit.content = {monitor.x, monitor.y, std::max(0, own_w), std::max(0, own_h)};
    return fit;
  }
  const double exact = std::min(static_cast<double>(monitor.w) / own_w, static_cast<double>(monitor.h) / own_h);
  // Rounded down, so content does not outgrow the monitor: 800x600 on 1366x768 has the ratio 1.28,
  // which becomes 81/64, or 1013x759 placed at (176,4).
  fit.scale = std::clamp(std::floor(exact / kFullScreenStep) * kFullScreenStep, kMinScale, kMaxScopedScale);
  const int w = static_cast<int>(std::lround(own_w * fit.scale));
  const int h = static_cast<int>(std::lround(own_h * fit.scale));
  fit.content = {monitor.x + std::max(0, (monitor.w - w) / 2), monitor.y + std::max(0, (monitor.h - h) / 2), w, h};
  return fit;
}

Rect rescaled_area(Rect area, double from, double to) {
  if (area.empty() || from <= 0 || to <= 0) return {};
  const double k = to / from;
  const int x0 = static_cast<int>(std::floor(area.x * k)) - 1;
  const int y0 = static_cast<int>(std::floor(area.y * k)) - 1;
  const int x1 = static_cast<int>(std::ceil((area.x + area.w) * k)) + 1;
  const int y1 = static_cast<int>(std::ceil((area.y + area.h) * k)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

FieldFit fit_window(const Form& form, Backend& backend) {
  int own_w = 0, own_h = 0;
  {
    // This scope ends before the centre is converted below, which needs the caller's scale to
    // match the monitors' pixels.
    const ScaleScope own(kMinScale);
    own_w = form.client_width_px();
    own_h = form.client_height_px() + menu_bar_height(form);
  }
  const int cx = twips_to_px(form.Left.get() + form.Width.get() / 2);
  const int cy = twips_to_px(form.Top.get() + form.Height.get() / 2);
  return fit_content(backend.monitor_at(cx, cy), own_w, own_h);
}

int rescaled_point(int px, double from, double to) {
  if (from <= 0 || to <= 0) return px;
  // From 1 to 1.5, pixel 3 gives floor(3.5 * 1.5) = 5, and 5 maps back to 3.
  return static_cast<int>(std::floor((px + 0.5) * to / from));
}

void set_full_screen(Form& form, bool on) {
  if (app().has_backend()) app().backend().set_full_screen(form, on);
}

bool full_screen(const Form& form) { return app().has_backend() && app().backend().full_screen(form); }

}  // namespace qorv
