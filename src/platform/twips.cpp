// The one rounding rule from twips to pixels.
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace qorv {

namespace {
double held(double twips) {
  const double px = twips / static_cast<double>(kTwipsPerPixel);
  return std::isnan(px) ? 0.0 : std::clamp(px, -static_cast<double>(kFarPx), static_cast<double>(kFarPx));
}
}  // namespace

int twips_to_px(double twips) { return static_cast<int>(std::lround(held(twips))); }

int pixel_at(double twips) { return static_cast<int>(std::floor(held(twips))); }

}  // namespace qorv
