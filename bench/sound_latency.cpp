// Event-to-sound latency of the game's audio output: plays the brick effect again and again
// through the game's own audio thread, as a hit in play does, and tells
//   - when each effect was asked for ("play NS", CLOCK_MONOTONIC), for a reader of the sound
//     server's monitor (bench/sound_latency.py) to pair with the moment the sound arrives there;
//   - how long from asking until SDL_mixer first mixed it into a buffer, and the device's real
//     buffer size, which the mixed buffer then waits behind;
//   - then a few effects each after a pause long enough for the device to close ("cold NS"): the
//     first sound after a quiet spell waits for the device to open again.
//   sound_latency [COUNT]     (SDL_AUDIODRIVER and PULSE_SERVER choose the output)
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
std::atomic<int> g_buffer_bytes{0};

void after_mix(void*, Uint8* stream, int len) {
  g_buffer_bytes.store(len);
  const std::int64_t asked = g_asked.load();
  if (asked == 0) return;
  const auto* s = reinterpret_cast<const std::int16_t*>(stream);
  if (std::any_of(s, s + len / 2, [](std::int16_t v) { return v != 0; })) {
    g_mixed.store(now_ns() - asked);
    g_asked.store(0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 30;
  qorv::set_sound_provider(&qorv::sound::sound_provider());
  std::vector<double> mixed_us;
  {
    qorv::SdlAudio audio;
    // The first effect opens the device; the quiet tick then plays out.
    audio.play(qorv::Sound::Tick);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    Mix_SetPostMix(after_mix, nullptr);
    for (int i = 0; i < count; ++i) {
      g_mixed.store(0);
      const std::int64_t t = now_ns();
      g_asked.store(t);
      audio.play(qorv::Sound::Brick);
      std::printf("play %lld\n", static_cast<long long>(t));
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (g_mixed.load() > 0) mixed_us.push_back(static_cast<double>(g_mixed.load()) / 1000.0);
    }
    Mix_SetPostMix(nullptr, nullptr);
    for (int i = 0; i < 3; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(qorv::SdlAudio::kIdleCloseMs + 800));
      std::printf("cold %lld\n", static_cast<long long>(now_ns()));
      std::fflush(stdout);
      audio.play(qorv::Sound::Brick);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  int channels = 1;
  std::sort(mixed_us.begin(), mixed_us.end());
  const int frames = g_buffer_bytes.load() / 2 / channels;
  std::printf("buffer %d frames (%.1f ms at %d Hz)\n", frames, frames * 1000.0 / qorv::kSoundRate, qorv::kSoundRate);
  if (!mixed_us.empty())
    std::printf("asked to mixed: median %.0f us, max %.0f us (%zu of %d)\n", mixed_us[mixed_us.size() / 2],
                mixed_us.back(), mixed_us.size(), count);
  return 0;
}
