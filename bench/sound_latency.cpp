// Event-to-sound latency of the game's audio output: plays the brick effect again and again
// through the game's own audio thread, as a hit in play does, and tells
//   - when each effect was asked for ("play NS", CLOCK_MONOTONIC), for a reader of the sound
//     server's monitor (bench/sound_latency.py) to pair with the moment the sound arrives there;
//   - on SDL's device (no sound server), how long from asking until the game's mixer first mixed it
//     into a buffer; and the buffer the sound goes out through, which the sound then waits behind;
//   - then as many effects each after a pause long enough for everything to play out ("cold NS"):
//     the first sound after a quiet spell, as many hits in play are;
//   - how often sound started after a quiet spell, so that a run shows the two kinds were what they
//     claim.
//   sound_latency [COUNT]     (SDL_AUDIODRIVER and PULSE_SERVER choose the output)
//   sound_latency --overlap [N]  the won game's tune with N bricks (8), one every 37 ms, over it
//                                and nothing else, for a recording to show that effects add up
//                                without a seam
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/sound.h"
#include "sound/effects.h"

namespace {

std::int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::atomic<std::int64_t> g_asked{0};  // when the effect waiting to be mixed was asked for; 0: none
std::atomic<std::int64_t> g_mixed{0};  // how long it took

// Bricks this far apart keep the device open (it closes a little after the last one has played
// out); the cold ones wait this long after it closed.
constexpr int kWarmGapMs = 200;
constexpr int kColdGapMs = 300;

void after_mix(const std::int16_t* s, std::size_t count) {
  const std::int64_t asked = g_asked.load();
  if (asked == 0) return;
  if (std::any_of(s, s + count, [](std::int16_t v) { return v != 0; })) {
    g_mixed.store(now_ns() - asked);
    g_asked.store(0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qorv::set_sound_provider(&qorv::sound::sound_provider());
  if (argc > 1 && std::string_view(argv[1]) == "--overlap") {
    qorv::SdlAudio audio;
    audio.play(qorv::Sound::Won);
    const int bricks = argc > 2 ? std::atoi(argv[2]) : 8;
    for (int i = 0; i < bricks; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(37));
      audio.play(qorv::Sound::Brick);
    }
    while (audio.device_opens() == 0 || audio.device_open()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 0;
  }
  const int count = argc > 1 ? std::atoi(argv[1]) : 30;
  std::vector<double> mixed_us;
  int opens_warm = 0;
  int opens_all = 0;
  int buffer_frames = 0;
  {
    qorv::SdlAudio audio(qorv::SdlAudio::kStopWait, {}, after_mix);
    // The quiet tick opens the device, and the bricks then come close enough together that the
    // device stays open between them.
    audio.play(qorv::Sound::Tick);
    while (!audio.device_open()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int opens_before = audio.device_opens();
    for (int i = 0; i < count; ++i) {
      g_mixed.store(0);
      const std::int64_t t = now_ns();
      g_asked.store(t);
      audio.play(qorv::Sound::Brick);
      std::printf("play %lld\n", static_cast<long long>(t));
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(kWarmGapMs));
      if (g_mixed.load() > 0) mixed_us.push_back(static_cast<double>(g_mixed.load()) / 1000.0);
    }
    opens_warm = audio.device_opens() - opens_before;
    for (int i = 0; i < count; ++i) {
      while (audio.device_open()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      // A little longer, so that the monitor shows the end of the last one well before this one.
      std::this_thread::sleep_for(std::chrono::milliseconds(kColdGapMs));
      std::printf("cold %lld\n", static_cast<long long>(now_ns()));
      std::fflush(stdout);
      audio.play(qorv::Sound::Brick);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    opens_all = audio.device_opens();
    buffer_frames = audio.buffer_frames();
  }
  std::printf("sound started after a quiet spell %d times (%d during the %d bricks asked for while one played)\n",
              opens_all, opens_warm, count);
  std::sort(mixed_us.begin(), mixed_us.end());
  std::printf("buffer %d frames (%.1f ms at %d Hz)\n", buffer_frames, buffer_frames * 1000.0 / qorv::kSoundRate,
              qorv::kSoundRate);
  if (!mixed_us.empty())
    std::printf("asked to mixed: median %.0f us, max %.0f us (%zu of %d)\n", mixed_us[mixed_us.size() / 2],
                mixed_us.back(), mixed_us.size(), count);
  return 0;
}
