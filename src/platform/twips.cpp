// The one rounding rule from twips to pixels.
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace qorv {

namespace {
double g_scale = 1.0;

// Twips in pixels at a scale, held to kFarPx either way; NaN is 0.
double held(double twips, double scale) {
  const double px = twips * scale / static_cast<double>(kTwipsPerPixel);
  return std::isnan(px) ? 0.0 : std::clamp(px, -static_cast<double>(kFarPx), static_cast<double>(kFarPx));
}
}  // namespace

void set_display_scale(double scale) {
  g_scale = std::clamp(std::isfinite(scale) ? scale : kMinScale, kMinScale, kMaxScale);
}

double display_scale() { return g_scale; }

ScaleScope::ScaleScope(double scale) : before_(g_scale) {
  g_scale = std::clamp(std::isfinite(scale) ? scale : before_, kMinScale, kMaxScopedScale);
}

ScaleScope::~ScaleScope() { g_scale = before_; }

float twips_per_pixel() { return static_cast<float>(static_cast<double>(kTwipsPerPixel) / g_scale); }

float px_to_twips(int px) { return static_cast<float>(px * static_cast<double>(kTwipsPerPixel) / g_scale); }

int scaled_px_at(int n, double scale) { return static_cast<int>(std::lround(n * scale)); }

int scaled_px(int n) { return scaled_px_at(n, g_scale); }

int twips_to_px_at(double twips, double scale) { return static_cast<int>(std::lround(held(twips, scale))); }

int twips_to_px(double twips) { return twips_to_px_at(twips, g_scale); }

Rect twips_rect_to_px(float left, float top, float width, float height) {
  // The far edges summed as the game sums them (in single precision), so that a neighbour placed
  // at Left + Width starts on exactly the pixel where this one ends.
  const float right = left + width, bottom = top + height;
  const int x0 = twips_to_px(left), y0 = twips_to_px(top);
  return {x0, y0, twips_to_px(right) - x0, twips_to_px(bottom) - y0};
}

int own_px(double twips) { return twips_to_px_at(twips, 1.0); }

Rect own_px_rect(const Rect& r) {
  auto own = [](int px) { return static_cast<int>(std::lround(px / g_scale)); };
  const int x = own(r.x), y = own(r.y);
  return {x, y, own(r.x + r.w) - x, own(r.y + r.h) - y};
}

int pixel_at(double twips) { return static_cast<int>(std::floor(held(twips, g_scale))); }

}  // namespace qorv
