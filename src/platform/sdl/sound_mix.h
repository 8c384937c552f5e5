// The game's own mixer: a few short effects at once, added into the buffer the sound device asks
// for. The effects are mono 16-bit at the device's rate already, so a buffer is one addition per
// sample and voice; a library made for music (decoders, synthesisers, resamplers) would bring
// megabytes of code into the process for that.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qorv {

class SoundMix {
 public:
  static constexpr int kVoices = 16;

  // Starts an effect from its first sample; the samples must stay where they are while it plays.
  // With every voice busy, the effect that has played longest gives way: the newest hit matters
  // most, and the oldest is nearest its quiet end.
  void start(const std::int16_t* samples, std::size_t count);

  // Fills `out` with the next `frames` samples of every voice added together (silence where
  // nothing plays), held at full scale rather than wrapping round.
  void mix(std::int16_t* out, std::size_t frames);

  // Effects not yet played to their end.
  int playing() const;

 private:
  struct Voice {
    const std::int16_t* samples = nullptr;
    std::size_t count = 0;
    std::size_t at = 0;
    std::uint64_t started = 0;  // order of starting, for giving way
  };
  std::array<Voice, kVoices> voices_{};
  std::uint64_t starts_ = 0;
};

}  // namespace qorv
