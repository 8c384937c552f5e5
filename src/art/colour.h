// Colour arithmetic for the drawn pictures: linear 0..1 RGB and packing to 0xAARRGGBB.
#pragma once

#include <algorithm>
#include <cstdint>

namespace qorv::art {

struct Rgb {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
};

constexpr Rgb kWhite{1.0f, 1.0f, 1.0f};
constexpr Rgb kBlack{0.0f, 0.0f, 0.0f};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline float smoothstep(float edge0, float edge1, float v) {
  const float t = clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

inline Rgb mix(Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }

// Brightens towards white for positive amounts and darkens towards black for negative ones, so a
// highlight never turns a saturated colour muddy.
inline Rgb light(Rgb c, float amount) {
  return amount >= 0.0f ? mix(c, kWhite, clamp01(amount)) : c * (1.0f - clamp01(-amount));
}

// A colour from a gradient of evenly spaced stops, t in 0..1.
template <std::size_t N>
Rgb ramp(const Rgb (&stops)[N], float t) {
  const float pos = clamp01(t) * static_cast<float>(N - 1);
  const auto i = std::min(static_cast<std::size_t>(pos), N - 2);
  return mix(stops[i], stops[i + 1], pos - static_cast<float>(i));
}

inline std::uint32_t pack(Rgb c, float alpha) {
  const auto byte = [](float v) { return static_cast<std::uint32_t>(clamp01(v) * 255.0f + 0.5f); };
  return byte(alpha) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

inline Rgb unpack(std::uint32_t argb) {
  return {static_cast<float>(argb >> 16 & 0xFF) / 255.0f, static_cast<float>(argb >> 8 & 0xFF) / 255.0f,
          static_cast<float>(argb & 0xFF) / 255.0f};
}

inline float alpha_of(std::uint32_t argb) { return static_cast<float>(argb >> 24) / 255.0f; }

}  // namespace qorv::art
