// Tones with a click-free start and end: a 3 ms attack and a release that brings every tone to
// silence by its last sample, so effects never pop when they start or stop.
#include "sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qorv::sound {

namespace {
constexpr double kAttack = 0.003;
constexpr double kRelease = 0.008;
}  // namespace

void add_tone(std::vector<float>& out, int rate, const Tone& tone) {
  const auto first = static_cast<std::size_t>(std::lround(tone.start * rate));
  const auto count = static_cast<std::size_t>(std::lround(tone.length * rate));
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double left = tone.length - t;
    double envelope = std::exp(-std::max(0.0, t - kAttack) / tone.decay);
    if (t < kAttack) envelope *= t / kAttack;
    if (left < kRelease) envelope *= left / kRelease;
    // The pitch glides geometrically, as the ear hears a glide evenly.
    const double hz = tone.from_hz * std::pow(tone.to_hz / tone.from_hz, t / tone.length);
    phase += 2 * std::numbers::pi * hz / rate;
    const double wave = std::sin(phase) + tone.overtone * std::sin(2 * phase);
    out[first + i] += static_cast<float>(tone.level * envelope * wave);
  }
}

std::vector<std::int16_t> to_pcm16(const std::vector<float>& in) {
  std::vector<std::int16_t> out(in.size());
  std::transform(in.begin(), in.end(), out.begin(),
                 [](float s) { return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  return out;
}

}  // namespace qorv::sound
