// The play field's own paddle, the six paddle skins and the main menu's paddle.
#include <cmath>

#include "art/drawings.h"
#include "art/noise.h"
#include "art/shapes.h"

namespace qorv::art {
namespace {

constexpr float kW = kPaddleWidth;
constexpr float kH = kPaddleHeight;

// Light across the bar's height, as on a rounded rod: bright just above the middle, dark below.
float rod(float y) {
  const float t = y / kH;
  return 0.62f + 0.5f * std::exp(-(t - 0.32f) * (t - 0.32f) / 0.05f) - 0.25f * smoothstep(0.6f, 1.0f, t);
}

Rgb metal(Rgb tint, float y) { return tint * rod(y); }

// A dark groove across the bar at x.
float groove(float x, float at) { return 1.0f - 0.6f * std::exp(-(x - at) * (x - at) / 0.6f); }

Rgb field_paddle(float x, float y) {
  const Rgb steel{0.62f, 0.68f, 0.8f};
  return metal(steel, y) * (groove(x, 13.0f) * groove(x, kW - 13.0f));
}

Rgb menu_paddle(float x, float y) {
  const Rgb silver{0.82f, 0.84f, 0.88f};
  const Rgb red{0.9f, 0.1f, 0.08f};
  const bool cap = x < 15.0f || x > kW - 15.0f;
  return metal(cap ? red : silver, y) * (groove(x, 15.0f) * groove(x, kW - 15.0f));
}

Rgb fiery(float x, float y) {
  static const Rgb kFlame[] = {{0.75f, 0.05f, 0.02f}, {1.0f, 0.35f, 0.02f}, {1.0f, 0.62f, 0.05f}, {1.0f, 0.9f, 0.25f}};
  const float heat = fbm(x / 9.0f, y / 3.5f, 1, 5);
  return ramp(kFlame, smoothstep(0.25f, 0.75f, heat));
}

Rgb pink_mauve(float x, float y) {
  const Rgb pink{1.0f, 0.6f, 0.8f};
  const Rgb mauve{0.62f, 0.38f, 0.62f};
  return mix(mauve, pink, smoothstep(0.35f, 0.65f, fbm(x / 4.0f, y / 4.0f, 2)));
}

Rgb green_marble(float x, float y) {
  const Rgb pale{0.74f, 0.96f, 0.74f};
  const Rgb vein{0.3f, 0.66f, 0.38f};
  return mix(vein, pale, marble(x, y, 3, 9.0f, 8.0f));
}

Rgb blue_mottled(float x, float y) {
  const Rgb bright{0.25f, 0.48f, 1.0f};
  const Rgb deep{0.04f, 0.12f, 0.5f};
  return mix(deep, bright, smoothstep(0.3f, 0.7f, fbm(x / 4.0f, y / 4.0f, 4)));
}

Rgb blue_to_white(float, float y) {
  const Rgb blue{0.1f, 0.28f, 0.9f};
  return mix(kWhite, blue, smoothstep(0.0f, 0.6f, y / kH));
}

Rgb pink_red_marble(float x, float y) {
  const Rgb pink{1.0f, 0.7f, 0.78f};
  const Rgb red{0.8f, 0.04f, 0.14f};
  return mix(red, pink, marble(x, y, 6, 8.0f, 9.0f));
}

BarFinish paddle_finish() {
  BarFinish f;
  f.radius = 6.0f;
  f.bevel = 0.45f;
  f.gloss = 0.35f;
  f.gloss_depth = 0.4f;
  f.shade = 0.25f;
  return f;
}

}  // namespace

Picture draw_field_paddle() {
  BarFinish f = paddle_finish();
  f.gloss = 0.15f;  // the rod shading already carries the shine
  return glossy_bar(kPaddleWidth, kPaddleHeight, f, field_paddle);
}

Picture draw_menu_paddle() {
  BarFinish f = paddle_finish();
  f.gloss = 0.15f;
  return glossy_bar(kPaddleWidth, kPaddleHeight, f, menu_paddle);
}

Picture draw_paddle_skin(int number) {
  static const Texture kSkins[] = {fiery, pink_mauve, green_marble, blue_mottled, blue_to_white, pink_red_marble};
  BarFinish f = paddle_finish();
  if (number == 5) f.gloss = 0.0f;  // its own fade to white is the highlight
  return glossy_bar(kPaddleWidth, kPaddleHeight, f, kSkins[number - 1]);
}

}  // namespace qorv::art
