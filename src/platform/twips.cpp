// The one rounding rule from twips to pixels.
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

#include "platform/rect.h"

namespace qorv {

namespace {
double g_scale = 1.0;
float g_twips_per_pixel = kTwipsPerPixel;

double held(double twips) {
  const double px = twips / static_cast<double>(g_twips_per_pixel);
  return std::isnan(px) ? 0.0 : std::clamp(px, -static_cast<double>(kFarPx), static_cast<double>(kFarPx));
}
}  // namespace

void set_display_scale(double scale) {
  g_scale = std::clamp(std::isfinite(scale) ? scale : kMinScale, kMinScale, kMaxScale);
  g_twips_per_pixel = static_cast<float>(15.0 / g_scale);
}

double display_scale() { return g_scale; }

ScaleScope::ScaleScope(double scale) : before_(g_scale) {
  g_scale = std::clamp(std::isfinite(scale) ? scale : before_, kMinScale, kMaxScopedScale);
  g_twips_per_pixel = static_cast<float>(15.0 / g_scale);
}

ScaleScope::~ScaleScope() {
  g_scale = before_;
  g_twips_per_pixel = static_cast<float>(15.0 / g_scale);
}

float twips_per_pixel() { return g_twips_per_pixel; }

int scaled_px(int n) { return static_cast<int>(std::lround(n * g_scale)); }

int twips_to_px(double twips) { return static_cast<int>(std::lround(held(twips))); }

int own_px(double twips) {
  const double px = twips / static_cast<double>(kTwipsPerPixel);
  return std::isnan(px) ? 0 : static_cast<int>(std::lround(std::clamp(px, -1e6, 1e6)));
}

Rect own_px_rect(const Rect& r) {
  auto own = [](int px) { return static_cast<int>(std::lround(px / g_scale)); };
  const int x = own(r.x), y = own(r.y);
  return {x, y, own(r.x + r.w) - x, own(r.y + r.h) - y};
}

int pixel_at(double twips) { return static_cast<int>(std::floor(held(twips))); }

}  // namespace qorv
