// The audio thread. Every SDL audio and SDL_mixer call of the program happens here, so a device
// that takes long to open (a sound server starting, or one that hangs) holds up nothing else.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "platform/sdl/playout_clock.h"
#include "platform/sdl/sdl_backend.h"

namespace qorv {

namespace {

constexpr int kChannels = 16;
// At most 512 frames at 48 kHz: a hit is heard within about 11 ms of the pass that made it.
constexpr int kBufferFrames = 512;

// alsa-lib writes its complaints ("cannot find card '0'") to standard error while SDL looks for
// a device; SDL has no say over that, so they are silenced in the library itself, which SDL loads
// by the same name. Nothing to do where alsa-lib is not installed.
void say_nothing(const char*, int, const char*, int, const char*, ...) {}

void quiet_alsa_errors() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  auto set_handler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set_handler) set_handler(say_nothing);
}

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void say_no_sound(const char* why) { std::fprintf(stderr, "qorv2000: playing without sound: %s\n", why); }

}  // namespace

SdlAudio::SdlAudio() {
  thread_ = SDL_CreateThread(
      [](void* self) {
        static_cast<SdlAudio*>(self)->run();
        return 0;
      },
      "qorv-audio", this);
  if (!thread_) silent_.store(true);
}

SdlAudio::~SdlAudio() {
  if (!thread_) return;
  stop_.store(true);
  wake_.release();
  // A thread that has not finished by now is waiting on a sound server that does not answer: it
  // is left to the end of the process rather than keeping the player's window from closing.
  if (finished_.try_acquire_for(std::chrono::milliseconds(500))) {
    SDL_WaitThread(thread_, nullptr);
  } else {
    SDL_DetachThread(thread_);
  }
}

void SdlAudio::play(Sound sound) {
  if (silent_.load(std::memory_order_relaxed)) return;
  const std::uint32_t head = head_.load(std::memory_order_relaxed);
  if (head - tail_.load(std::memory_order_acquire) >= kQueue) return;
  queue_[head % kQueue] = sound;
  head_.store(head + 1, std::memory_order_release);
  wake_.release();
}

bool SdlAudio::take(Sound& sound) {
  const std::uint32_t tail = tail_.load(std::memory_order_relaxed);
  if (tail == head_.load(std::memory_order_acquire)) return false;
  sound = queue_[tail % kQueue];
  tail_.store(tail + 1, std::memory_order_release);
  return true;
}

bool SdlAudio::open_device() {
  // Mono 16-bit at 48 kHz as the effects are made; SDL converts where the device differs.
  if (Mix_OpenAudioDevice(kSoundRate, AUDIO_S16SYS, 1, kBufferFrames, nullptr, 0) != 0) {
    silent_.store(true);
    say_no_sound(Mix_GetError());
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_.store(true);
  opens_.fetch_add(1);
  return true;
}

void SdlAudio::close_device() {
  Mix_CloseAudio();
  open_.store(false);
}

void SdlAudio::run() {
  quiet_alsa_errors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    silent_.store(true);
    say_no_sound(SDL_GetError());
    finished_.release();
    return;
  }
  std::array<Mix_Chunk*, kSoundCount> chunks{};
  PlayoutClock clock;
  while (!stop_.load()) {
    if (open_.load()) {
      // The next effect, or the moment the device may close. A wait for a span, not until a time
      // point: libstdc++'s try_acquire_until on the steady clock was seen to sleep through a
      // release, holding every effect back to the end of the one before.
      (void)wake_.try_acquire_for(std::chrono::milliseconds(std::max<std::int64_t>(0, clock.close_at() - now_ms())));
    } else {
      wake_.acquire();
    }
    if (stop_.load()) break;
    Sound sound{};
    while (take(sound)) {
      if (!open_.load() && !open_device()) break;
      Mix_Chunk*& chunk = chunks[static_cast<std::size_t>(sound)];
      if (!chunk) {
        const SoundSamples s = find_sound(sound);
        if (s.count == 0) continue;
        // The samples stay where they are for the program's life: the chunk only points at them.
        chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(s.samples)),
                                  static_cast<Uint32>(s.count * sizeof(std::int16_t)));
      }
      if (!chunk) continue;
      Mix_PlayChannel(-1, chunk, 0);
      clock.started(now_ms(), static_cast<std::int64_t>(chunk->alen / sizeof(std::int16_t)) * 1000 / kSoundRate);
    }
    if (silent_.load()) break;
    if (open_.load() && now_ms() >= clock.close_at()) {
      // A device that took the sound more slowly than planned (a sound server catching up) is
      // given the time it needs rather than having the end of the sound cut off.
      if (Mix_Playing(-1) > 0) {
        clock.still_playing(now_ms());
      } else {
        close_device();
      }
    }
  }
  if (open_.load()) close_device();
  for (Mix_Chunk* chunk : chunks)
    if (chunk) Mix_FreeChunk(chunk);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  finished_.release();
}

// The backend's way in.
void SdlBackend::start_audio() {
  if (!audio_ && sound_on()) audio_ = std::make_unique<SdlAudio>();
}

void SdlBackend::play_sound(Sound sound) {
  if (!audio_) audio_ = std::make_unique<SdlAudio>();
  audio_->play(sound);
}

}  // namespace qorv
