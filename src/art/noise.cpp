// Lattice hash noise and the patterns built on it.
#include "art/noise.h"

#include <cmath>
#include <numbers>

#include "art/colour.h"

namespace qorv::art {
namespace {

// Each step can be undone (a shift folded in by xor, or a product with an odd number modulo 2^32),
// so different inputs never merge into one value; zero stays zero.
std::uint32_t scramble(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

}  // namespace

float hash01(int x, int y, std::uint32_t seed) {
  // Unsigned arithmetic lets negative coordinates and large products wrap instead of overflowing.
  // Scrambling y before x joins in keeps (1, 2) and (2, 1) unrelated.
  const std::uint32_t h = scramble(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^
                                   scramble(static_cast<std::uint32_t>(y) + seed * 0x85ebca6bU));
  // A float holds 24 bits exactly, so the largest result is 16777215/16777216, still below 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float value_noise(float x, float y, std::uint32_t seed) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // Taking the floor before the cast puts -0.3 in cell -1; a bare cast would truncate it to cell
  // 0.
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = smoothstep(0.0f, 1.0f, x - fx);
  const float ty = smoothstep(0.0f, 1.0f, y - fy);
  const float top = hash01(ix, iy, seed) * (1.0f - tx) + hash01(ix + 1, iy, seed) * tx;
  const float bottom = hash01(ix, iy + 1, seed) * (1.0f - tx) + hash01(ix + 1, iy + 1, seed) * tx;
  return top * (1.0f - ty) + bottom * ty;
}

float fbm(float x, float y, std::uint32_t seed, int octaves) {
  float sum = 0.0f;
  float weight = 0.0f;
  float amplitude = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * value_noise(x, y, seed + static_cast<std::uint32_t>(i) * 101U);
    weight += amplitude;
    amplitude *= 0.5f;
    // Each octave is turned a little so the lattice never lines up into visible squares.
    const float nx = (0.8f * x - 0.6f * y) * 2.03f + 17.1f;
    // Uses the old x, which is why the new one waits in nx.
    y = (0.6f * x + 0.8f * y) * 2.03f + 5.3f;
    x = nx;
  }
  // Five octaves weigh 1.9375 together. With none this would be 0/0, so octaves must be at least
  // 1.
  return sum / weight;
}

float marble(float x, float y, std::uint32_t seed, float scale, float turbulence) {
  const float wander = turbulence * fbm(x / 9.0f, y / 9.0f, seed, 5);
  const float wave = std::sin((x + 0.6f * y) / scale * std::numbers::pi_v<float> + wander);
  // Veins lie where the sine crosses zero. The small exponent keeps them thin: a wave of 0.1
  // already gives about 0.45.
  return std::pow(std::abs(wave), 0.35f);
}

float swirl(float x, float y, float cx, float cy, float reach) {
  const float dx = x - cx;
  const float dy = y - cy;
  const float r = std::sqrt(dx * dx + dy * dy);
  const float angle = std::atan2(dy, dx);
  // The arm turns once for every `reach` pixels outwards.
  const float phase = angle - 2.0f * std::numbers::pi_v<float> * r / reach;
  const float arm = 0.5f + 0.5f * std::cos(phase);
  return smoothstep(0.55f, 0.9f, arm) * (1.0f - smoothstep(reach * 0.9f, reach * 1.6f, r));
}

}  // namespace qorv::art
