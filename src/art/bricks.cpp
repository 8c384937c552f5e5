// The thirteen brick textures and the main menu's red and yellow wall bricks.
#include <cmath>
#include <numbers>

#include "art/drawings.h"
#include "art/noise.h"
#include "art/shapes.h"

namespace qorv::art {
namespace {

constexpr float kW = kBrickWidth;
constexpr float kH = kBrickHeight;
constexpr float kPi = std::numbers::pi_v<float>;

// A light band that runs across the brick in a lazy S: down on the left half, up on the right.
float s_sheen(float x, float y) {
  const float centre = kH * 0.5f + kH * 0.24f * std::sin(2.0f * kPi * (x - kW * 0.5f) / kW);
  const float off = (y - centre) / 2.6f;
  return std::exp(-off * off);
}

Rgb sheened(Rgb base, Rgb sheen, float x, float y) { return mix(base, sheen, 0.8f * s_sheen(x, y)); }

Rgb stripes(float x, float y) {
  const Rgb blue{0.08f, 0.22f, 0.78f};
  const Rgb yellow{1.0f, 0.86f, 0.12f};
  const float phase = std::fmod(x + 2.0f, 8.0f) / 8.0f;  // one stripe every 8 pixels
  const float stripe = smoothstep(0.52f, 0.62f, phase) * (1.0f - smoothstep(0.88f, 0.98f, phase));
  return mix(blue, yellow, stripe) * (0.92f + 0.16f * fbm(x / 5.0f, y / 5.0f, 50));
}

Rgb steel_stone(float x, float y) {
  const Rgb steel{0.64f, 0.74f, 0.87f};
  const float cracks = marble(y * 1.3f, x, 511, 14.0f, 9.0f);  // a few faint hairline cracks
  Rgb c = steel * ((0.78f + 0.36f * fbm(x / 6.0f, y / 5.0f, 51)) * (0.86f + 0.14f * cracks));
  if (hash01(static_cast<int>(x), static_cast<int>(y), 510) > 0.95f) c = c * 0.88f;  // grit
  return c;
}

Rgb fire(float x, float y) {
  static const Rgb kFlame[] = {
      {0.45f, 0.02f, 0.0f}, {0.85f, 0.08f, 0.02f}, {1.0f, 0.42f, 0.03f}, {1.0f, 0.82f, 0.15f}, {1.0f, 0.97f, 0.6f}};
  const float heat = fbm(x / 6.0f, y / 3.5f + x / 30.0f, 52, 5);
  return ramp(kFlame, smoothstep(0.25f, 0.78f, heat));
}

Rgb blue_streaks(float x, float y) {
  const Rgb navy{0.04f, 0.08f, 0.33f};
  const Rgb streak{0.42f, 0.58f, 0.96f};
  // Noise that changes slowly along a shallow diagonal and fast across it; its ridges are thin
  // streaks, and a second, slow noise lets each streak fade in and out along its length.
  const float across = (y - 0.3f * x) / 2.2f;
  const float ridge = 1.0f - std::abs(2.0f * value_noise(x / 22.0f, across, 53) - 1.0f);
  const float strength = smoothstep(0.15f, 0.5f, value_noise(x / 9.0f, across / 3.0f, 530));
  const Rgb base = navy * (0.85f + 0.3f * fbm(x / 6.0f, y / 6.0f, 531, 3));
  return mix(base, streak, smoothstep(0.72f, 0.95f, ridge) * strength);
}

Rgb pale_blotches(float x, float y) {
  const Rgb deep{0.05f, 0.1f, 0.42f};
  const Rgb pale{0.74f, 0.82f, 0.96f};
  const float n = fbm(x / 5.0f, y / 5.0f, 54, 4);
  return mix(deep, pale, smoothstep(0.56f, 0.68f, n) * 0.9f);
}

Rgb grey_marble(float x, float y) {
  const Rgb white{0.96f, 0.96f, 0.97f};
  const Rgb grey{0.5f, 0.52f, 0.56f};
  const float clear = marble(x, y, 55, 7.0f, 7.0f);
  return mix(grey, white, clear) * (0.93f + 0.1f * fbm(x / 3.0f, y / 3.0f, 550));
}

Rgb blue_swirl(float x, float y) {
  const Rgb white{0.97f, 0.97f, 1.0f};
  const Rgb blue{0.1f, 0.3f, 0.88f};
  // The brick is twice as wide as high; squash x so the swirl stays round.
  const float arm = swirl(x * 0.75f, y, kW * 0.75f * 0.5f, kH * 0.5f, 13.0f);
  return mix(white, blue, arm);
}

Rgb wood(float x, float y) {
  const Rgb light_wood{0.7f, 0.45f, 0.22f};
  const Rgb dark_wood{0.36f, 0.19f, 0.07f};
  const float bend = 4.0f * fbm(x / 14.0f, y / 6.0f, 57, 3);
  const float grain = 0.5f + 0.5f * std::sin((y + bend) * 1.5f);
  const float fibre = value_noise(x / 6.0f, y * 1.3f, 570);
  return mix(light_wood, dark_wood, 0.75f * std::pow(grain, 3.0f) + 0.25f * fibre);
}

Rgb copper(float x, float y) {
  static const Rgb kTan[] = {{0.98f, 0.82f, 0.62f}, {0.85f, 0.57f, 0.35f}, {0.62f, 0.35f, 0.18f}};
  // Polished metal: a second, fainter reflection low on the face and the barest brushing.
  const float t = y / kH;
  const float reflection = 0.12f * std::exp(-(t - 0.72f) * (t - 0.72f) / 0.01f);
  const float brushed = 0.03f * (value_noise(x / 9.0f, y * 0.8f, 58) - 0.5f);
  return light(ramp(kTan, t + brushed), reflection);
}

Rgb green_diamond(float x, float y) {
  const Rgb dark{0.04f, 0.33f, 0.12f};
  const Rgb bright{0.55f, 0.96f, 0.45f};
  const float d = std::abs(x - kW / 2.0f) / (kW * 0.3f) + std::abs(y - kH / 2.0f) / (kH * 0.4f);
  const Rgb inside = light(bright, -0.15f * (y / kH));
  return mix(dark * (0.9f + 0.2f * fbm(x / 4.0f, y / 4.0f, 59)), inside, 1.0f - smoothstep(0.9f, 1.02f, d));
}

Rgb crimson(float x, float y) { return sheened({0.62f, 0.02f, 0.1f}, {1.0f, 0.5f, 0.55f}, x, y); }
Rgb green(float x, float y) { return sheened({0.05f, 0.55f, 0.12f}, {0.6f, 1.0f, 0.55f}, x, y); }
Rgb yellow(float x, float y) { return sheened({0.9f, 0.7f, 0.02f}, {1.0f, 1.0f, 0.6f}, x, y); }

Rgb clay(Rgb base, float x, float y, std::uint32_t seed) {
  const float grain = fbm(x / 3.0f, y / 3.0f, seed, 3);
  const float pit = hash01(static_cast<int>(x), static_cast<int>(y), seed + 1) > 0.93f ? 0.8f : 1.0f;
  return base * ((0.82f + 0.3f * grain) * pit);
}

}  // namespace

Picture draw_brick_texture(int template_number) {
  static const Texture kTextures[] = {stripes,     steel_stone, fire,  blue_streaks, pale_blotches,
                                      grey_marble, blue_swirl,  wood,  copper,       green_diamond,
                                      crimson,     green,       yellow};
  BarFinish finish;
  if (template_number == 58) finish.gloss = 0.35f;  // copper is smooth; let its own sheen show
  return glossy_bar(kBrickWidth, kBrickHeight, finish, kTextures[template_number - 50]);
}

Picture draw_menu_brick(bool red) {
  BarFinish finish;
  finish.gloss = 0.3f;
  finish.bevel = 0.7f;
  if (red) {
    return glossy_bar(kBrickWidth, kBrickHeight, finish, [](float x, float y) {
      return clay({0.8f, 0.14f, 0.08f}, x, y, 41);
    });
  }
  return glossy_bar(kBrickWidth, kBrickHeight, finish, [](float x, float y) {
    return clay({1.0f, 0.82f, 0.12f}, x, y, 42);
  });
}

}  // namespace qorv::art
