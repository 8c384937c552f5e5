// A small synthesiser for the game's effects: tones with a pitch glide, a soft attack and an
// exponential decay, laid into a buffer of float samples and then turned into 16-bit ones.
#pragma once

#include <cstdint>
#include <vector>

namespace qorv::sound {

struct Tone {
  double start = 0;      // seconds from the effect's start
  double length = 0.1;   // seconds, release included
  double from_hz = 440;  // the pitch glides from here...
  double to_hz = 440;    // ...to here over the tone's length
  double level = 0.3;    // peak, in full scale
  double decay = 0.05;   // seconds for the level to fall to 1/e after the attack
  double overtone = 0;   // level of the second harmonic, relative to the first
};

// Adds a tone to `out` (float samples at `rate`), making the buffer longer where it must.
void add_tone(std::vector<float>& out, int rate, const Tone& tone);

// Samples in full scale turned into signed 16 bits; anything beyond full scale is held at it.
std::vector<std::int16_t> to_pcm16(const std::vector<float>& in);

}  // namespace qorv::sound
