// The audio device is held only while effects play: when it may close after a run of effects, and
// the audio thread opening it for an effect, closing it by itself once the effect has played out,
// opening it again for the next, and not reopening it for an effect that comes while one plays.
// The device is SDL's dummy one, which takes the mixed sound at the pace a sound card would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <semaphore>
#include <thread>
#include <vector>

#include "platform/sdl/playout_clock.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sound.h"

namespace qorv {
namespace {

struct Started {
  std::int64_t at_ms;
  std::int64_t length_ms;
};

struct ClockCase {
  const char* name;
  std::vector<Started> effects;
  std::int64_t still_playing_at;  // 0: the mixer had nothing left when asked
  std::int64_t playing_until;
};

class PlayoutClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(PlayoutClockTest, ClosesATailAfterTheLastEffectEnds) {
  const ClockCase& c = GetParam();
  PlayoutClock clock;
  for (const Started& e : c.effects) clock.started(e.at_ms, e.length_ms);
  if (c.still_playing_at) clock.still_playing(c.still_playing_at);
  EXPECT_EQ(clock.close_at(), c.playing_until + PlayoutClock::kTailMs);
}

INSTANTIATE_TEST_SUITE_P(Runs, PlayoutClockTest,
                         ::testing::Values(ClockCase{"One", {{1000, 90}}, 0, 1090},
                                           // A short effect during a long one: the long one's end stands.
                                           ClockCase{"ShortInsideLong", {{1000, 450}, {1100, 50}}, 0, 1450},
                                           // Effects overlapping in a row: the last one's end.
                                           ClockCase{"Overlapping", {{1000, 120}, {1100, 120}, {1200, 120}}, 0, 1320},
                                           // After a pause, only the new effect counts.
                                           ClockCase{"AfterAPause", {{1000, 50}, {5000, 90}}, 0, 5090},
                                           // The mixer still playing past the planned end holds the device.
                                           ClockCase{"MixerLate", {{1000, 50}}, 1400, 1400},
                                           ClockCase{"MixerEarlierThanPlanned", {{1000, 450}}, 1100, 1450}),
                         [](const ::testing::TestParamInfo<ClockCase>& param) { return param.param.name; });

// A short and a long effect; every other effect is silent.
class TwoEffects : public SoundProvider {
 public:
  TwoEffects() : short_(kSoundRate / 20, 2000), long_(2 * kSoundRate, 2000) {}
  SoundSamples find(Sound sound) override {
    if (sound == Sound::Wall) return {short_.data(), short_.size()};
    if (sound == Sound::Won) return {long_.data(), long_.size()};
    return {};
  }

 private:
  std::vector<std::int16_t> short_;
  std::vector<std::int16_t> long_;
};

// A long bound only so that a broken audio thread fails instead of hanging.
bool wait_for(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    set_sound_provider(&effects_);
  }
  void TearDown() override { set_sound_provider(nullptr); }
  TwoEffects effects_;
};

TEST_F(SdlAudioTest, DeviceOpensForAnEffectAndClosesOnceItHasPlayedOut) {
  SdlAudio audio;
  EXPECT_FALSE(audio.device_open());
  audio.play(Sound::Wall);
  ASSERT_TRUE(wait_for([&] { return audio.device_opens() == 1; }));
  ASSERT_TRUE(wait_for([&] { return !audio.device_open(); }));

  // The next effect opens it again.
  audio.play(Sound::Wall);
  ASSERT_TRUE(wait_for([&] { return audio.device_opens() == 2; }));
  ASSERT_TRUE(wait_for([&] { return !audio.device_open(); }));
  EXPECT_EQ(audio.device_opens(), 2);
}

TEST_F(SdlAudioTest, EffectDuringAnotherPlaysOnTheOpenDevice) {
  SdlAudio audio;
  audio.play(Sound::Won);  // two seconds long
  ASSERT_TRUE(wait_for([&] { return audio.device_open(); }));
  audio.play(Sound::Wall);
  audio.play(Sound::Wall);
  ASSERT_TRUE(wait_for([&] { return !audio.device_open(); }));
  EXPECT_EQ(audio.device_opens(), 1);
}

// The end of the game waits for the audio thread only so long (on a loaded machine, or with a
// server that never answers, it gives up); a thread left behind that way must finish by itself
// without touching what the game has freed, once the server answers.
TEST_F(SdlAudioTest, ThreadLeftBehindAtTheEndFinishesByItself) {
  std::binary_semaphore opening{0}, answer{0};
  {
    SdlAudio audio(std::chrono::milliseconds(20), [&] {
      opening.release();
      answer.acquire();
    });
    audio.play(Sound::Wall);
    ASSERT_TRUE(opening.try_acquire_for(std::chrono::seconds(30)));
  }
  EXPECT_EQ(SdlAudio::threads_running(), 1) << "the end waited for a server that did not answer";
  answer.release();
  EXPECT_TRUE(wait_for([] { return SdlAudio::threads_running() == 0; }));
}

}  // namespace
}  // namespace qorv
