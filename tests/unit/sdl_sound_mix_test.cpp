// The game's mixer: effects added sample by sample into the device's buffers, carried on from one
// buffer to the next, held at full scale instead of wrapping round, and the oldest effect giving
// way when every voice is busy.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sound_mix.h"

namespace qorv {
namespace {

using Samples = std::vector<std::int16_t>;

// Mixes `frames` samples in buffers of `buffer` at a time, as a device asks for them.
Samples mix_out(SoundMix& mix, std::size_t frames, std::size_t buffer) {
  Samples out(frames, 123);  // anything but silence, so that an unwritten sample shows
  for (std::size_t at = 0; at < frames; at += buffer) mix.mix(out.data() + at, std::min(buffer, frames - at));
  return out;
}

struct MixCase {
  const char* name;
  std::vector<Samples> effects;  // started together
  std::size_t buffer;
  Samples heard;  // the first heard.size() samples out; the rest must be silence
};

class SoundMixTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(SoundMixTest, AddsTheEffectsThenFallsSilent) {
  const MixCase& c = GetParam();
  SoundMix mix;
  for (const Samples& e : c.effects) mix.start(e.data(), e.size());
  const Samples out = mix_out(mix, c.heard.size() + 700, c.buffer);
  EXPECT_EQ(Samples(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(c.heard.size())), c.heard);
  for (std::size_t i = c.heard.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "at " << i;
  EXPECT_EQ(mix.playing(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, SoundMixTest,
    ::testing::Values(
        MixCase{"Nothing", {}, 512, {}}, MixCase{"One", {{5, -6, 7}}, 512, {5, -6, 7}},
        MixCase{"TwoOfDifferentLengths", {{100, 100, 100, 100}, {-30, 20}}, 512, {70, 120, 100, 100}},
        // An effect longer than a buffer goes on where the last buffer left it.
        MixCase{"AcrossBuffers", {{1, 2, 3, 4, 5}, {10, 10, 10}}, 2, {11, 12, 13, 4, 5}},
        MixCase{"HeldAtFullScale", {{30000, -30000, 20000}, {30000, -30000, -25000}}, 512, {32767, -32768, -5000}}),
    [](const ::testing::TestParamInfo<MixCase>& param) { return param.param.name; });

TEST(SoundMixVoicesTest, TheOldestEffectGivesWayWhenEveryVoiceIsBusy) {
  SoundMix mix;
  const Samples first(1000, 1);
  const Samples other(1000, 10);
  mix.start(first.data(), first.size());
  for (int i = 1; i < SoundMix::kVoices; ++i) mix.start(other.data(), other.size());
  EXPECT_EQ(mix.playing(), SoundMix::kVoices);

  const Samples newest(1000, 100);
  mix.start(newest.data(), newest.size());
  EXPECT_EQ(mix.playing(), SoundMix::kVoices);
  const Samples out = mix_out(mix, 1, 1);
  EXPECT_EQ(out[0], 10 * (SoundMix::kVoices - 1) + 100) << "the first effect should have given way";
}

TEST(SoundMixVoicesTest, APlayedOutVoiceIsUsedAgain) {
  SoundMix mix;
  const Samples brief{7};
  const Samples longer(100, 1);
  for (int i = 0; i < SoundMix::kVoices; ++i) mix.start(i == 0 ? brief.data() : longer.data(), i == 0 ? 1 : 100);
  mix_out(mix, 1, 1);
  EXPECT_EQ(mix.playing(), SoundMix::kVoices - 1);

  // The free voice takes the new effect; every longer one plays on.
  const Samples next(10, 50);
  mix.start(next.data(), next.size());
  EXPECT_EQ(mix_out(mix, 1, 1)[0], SoundMix::kVoices - 1 + 50);
}

}  // namespace
}  // namespace qorv
