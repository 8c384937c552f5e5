// The six ball skins.
#include <cmath>
#include <numbers>

#include "art/drawings.h"
#include "art/noise.h"
#include "art/shapes.h"

namespace qorv::art {
namespace {

Rgb olive_spotted(float nx, float ny) {
  const Rgb olive{0.82f, 0.76f, 0.16f};
  const Rgb spot{0.28f, 0.25f, 0.04f};
  // Spots at fixed places on the visible face, like a leopard-spotted ball.
  static const float kSpots[][2] = {{-0.35f, 0.2f},  {0.3f, -0.2f}, {0.1f, 0.55f},
                                    {-0.1f, -0.55f}, {0.6f, 0.35f}, {-0.65f, -0.25f}};
  float dark = 0.0f;
  for (const auto& s : kSpots) {
    const float d2 = (nx - s[0]) * (nx - s[0]) + (ny - s[1]) * (ny - s[1]);
    dark = std::max(dark, 1.0f - smoothstep(0.02f, 0.045f, d2));
  }
  return mix(olive, spot, dark);
}

Rgb lavender_pearl(float nx, float ny) {
  const Rgb lavender{0.8f, 0.7f, 0.96f};
  // A faint play of pink and blue across the face gives the nacre.
  const float play = std::sin(3.0f * nx + 2.0f * ny);
  return mix(lavender, play > 0 ? Rgb{1.0f, 0.78f, 0.92f} : Rgb{0.7f, 0.8f, 1.0f}, 0.35f * std::abs(play));
}

}  // namespace

Picture draw_ball_skin(int frame_left) {
  BallFinish f;
  switch (frame_left) {
    case 1200: return shaded_ball(16, f, olive_spotted);
    case 1800:
      f.shine = 0.7f;
      f.sharpness = 8.0f;  // a broad, soft sheen
      f.ambient = 0.55f;
      return shaded_ball(16, f, lavender_pearl);
    case 2400: return shaded_ball(14, f, [](float, float) { return Rgb{0.16f, 0.78f, 0.2f}; });
    case 3000: return shaded_ball(15, f, [](float, float) { return Rgb{1.0f, 0.86f, 0.08f}; });
    case 3600: f.on_square = true; return shaded_ball(15, f, [](float, float) { return Rgb{0.95f, 0.08f, 0.05f}; });
    default:  // 4200
      return opaque_square(15, [](float x, float y) {
        const Rgb red{0.86f, 0.06f, 0.08f};
        const float dx = x - 7.5f;
        const float dy = y - 7.5f;
        const float diamond = 1.0f - smoothstep(5.3f, 6.3f, std::abs(dx) + std::abs(dy));
        // Lit from the upper left on both the square and the diamond's faces.
        const float tilt = 0.08f * (-dx - dy) / 7.5f;
        return light(mix(red, kWhite, diamond), tilt);
      });
  }
}

}  // namespace qorv::art
