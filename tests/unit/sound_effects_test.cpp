// The effects as a player would judge them: each short enough for how often it comes, free of
// clicks where it starts and ends, loud enough to hear yet with room for several at once, the
// paddle's zones telling left from right, and the high-score fanfare after the end tune.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "sound/effects.h"

namespace qorv::sound {
namespace {

double seconds(const std::vector<std::int16_t>& s) { return static_cast<double>(s.size()) / kSoundRate; }

int peak(const std::vector<std::int16_t>& s, std::size_t from = 0) {
  int p = 0;
  for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
  return p;
}

// The pitch of a plain tone, from how often it crosses zero upwards.
double pitch_hz(const std::vector<std::int16_t>& s) {
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
  return crossings / seconds(s);
}

struct Limits {
  Sound sound;
  double longest;  // seconds
};

class EveryEffect : public ::testing::TestWithParam<Limits> {};

TEST_P(EveryEffect, IsShortCleanAndHasHeadroom) {
  const std::vector<std::int16_t> s = make_effect(GetParam().sound);
  const std::string name(sound_name(GetParam().sound));
  ASSERT_FALSE(s.empty()) << name;
  EXPECT_LE(seconds(s), GetParam().longest) << name;
  // Silence at both ends: a sample far from zero there is a click.
  EXPECT_LT(std::abs(static_cast<int>(s.front())), 200) << name;
  EXPECT_LT(std::abs(static_cast<int>(s.back())), 200) << name;
  // Heard, yet below half of full scale so that a few at once do not clip.
  EXPECT_GT(peak(s), 32767 / 20) << name;
  EXPECT_LT(peak(s), 32767 / 2) << name;
}

INSTANTIATE_TEST_SUITE_P(Effects, EveryEffect,
                         ::testing::Values(Limits{Sound::PaddleFarLeft, 0.15}, Limits{Sound::PaddleInnerLeft, 0.15},
                                           Limits{Sound::PaddleCentre, 0.15}, Limits{Sound::PaddleInnerRight, 0.15},
                                           Limits{Sound::PaddleFarRight, 0.15}, Limits{Sound::Wall, 0.1},
                                           Limits{Sound::Brick, 0.15}, Limits{Sound::LifeLost, 0.6},
                                           Limits{Sound::LevelCleared, 0.6}, Limits{Sound::Won, 1.4},
                                           Limits{Sound::GameOver, 1.4}, Limits{Sound::HighScore, 2.5},
                                           Limits{Sound::Tick, 0.02}));

TEST(Effects, PaddleZonesRiseInPitchFromLeftToRight) {
  const std::vector<Sound> zones = {Sound::PaddleFarLeft, Sound::PaddleInnerLeft, Sound::PaddleCentre,
                                    Sound::PaddleInnerRight, Sound::PaddleFarRight};
  for (std::size_t i = 1; i < zones.size(); ++i) {
    const double left = pitch_hz(make_effect(zones[i - 1])), right = pitch_hz(make_effect(zones[i]));
    EXPECT_GT(right, left * 1.05) << sound_name(zones[i - 1]) << " against " << sound_name(zones[i]);
  }
}

TEST(Effects, TheMenuTickIsTheQuietestEffect) {
  const int tick = peak(make_effect(Sound::Tick));
  for (int i = 0; i < kSoundCount; ++i) {
    const auto sound = static_cast<Sound>(i);
    if (sound == Sound::Tick) continue;
    EXPECT_LT(tick * 2, peak(make_effect(sound))) << sound_name(sound);
  }
}

TEST(Effects, HighScoreFanfareStartsOnlyAfterEitherEndTune) {
  const std::vector<std::int16_t> fanfare = make_effect(Sound::HighScore);
  const std::size_t ends = std::max(make_effect(Sound::Won).size(), make_effect(Sound::GameOver).size());
  ASSERT_LT(ends, fanfare.size());
  EXPECT_EQ(peak(std::vector<std::int16_t>(fanfare.begin(), fanfare.begin() + static_cast<long>(ends))), 0);
  EXPECT_GT(peak(fanfare, ends), 32767 / 20);
}

TEST(Effects, TheProviderOffersTheEffectsAsMade) {
  for (int i = 0; i < kSoundCount; ++i) {
    const auto sound = static_cast<Sound>(i);
    const std::vector<std::int16_t> made = make_effect(sound);
    const SoundSamples offered = sound_provider().find(sound);
    ASSERT_EQ(offered.count, made.size()) << sound_name(sound);
    EXPECT_TRUE(std::equal(made.begin(), made.end(), offered.samples)) << sound_name(sound);
  }
}

}  // namespace
}  // namespace qorv::sound
