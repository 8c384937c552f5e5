// The audio thread. Every SDL audio call of the program happens here, so a device that takes long
// to open (a sound server starting, or one that hangs) holds up nothing else.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/sdl/playout_clock.h"
#include "platform/sdl/pulse_out.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sound_mix.h"

namespace qorv {

namespace {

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

// The sound server straight, unless the player has chosen another way out for SDL.
bool pulse_wanted() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return !driver || !*driver || std::strstr(driver, "pulse");
}

void say_no_sound(const char* why) { std::fprintf(stderr, "qorv2000: playing without sound: %s\n", why); }

std::atomic<int> g_threads_running{0};

}  // namespace

int SdlAudio::threads_running() { return g_threads_running.load(); }

SdlAudio::SdlAudio(std::chrono::milliseconds stop_wait, std::function<void()> slow_server, AfterMix after_mix)
    : stop_wait_(stop_wait) {
  line_->slow_server = std::move(slow_server);
  line_->after_mix = std::move(after_mix);
  // The thread's own hold on the line, which it lets go as the last thing it does.
  auto* held = new std::shared_ptr<Line>(line_);
  g_threads_running.fetch_add(1);
  thread_ = SDL_CreateThread(
      [](void* data) {
        {
          const std::unique_ptr<std::shared_ptr<Line>> line(static_cast<std::shared_ptr<Line>*>(data));
          run(**line);
        }
        g_threads_running.fetch_sub(1);
        return 0;
      },
      "qorv-audio", held);
  if (!thread_) {
    delete held;
    g_threads_running.fetch_sub(1);
    line_->silent.store(true);
  }
}

SdlAudio::~SdlAudio() {
  if (!thread_) return;
  line_->stop.store(true);
  line_->wake.release();
  // A thread that has not finished by now is waiting on a sound server that does not answer: it
  // is left to the end of the process rather than keeping the player's window from closing.
  if (line_->finished.try_acquire_for(stop_wait_)) {
    SDL_WaitThread(thread_, nullptr);
  } else {
    SDL_DetachThread(thread_);
  }
}

void SdlAudio::play(Sound sound) {
  Line& line = *line_;
  if (line.silent.load(std::memory_order_relaxed)) return;
  const std::uint32_t head = line.head.load(std::memory_order_relaxed);
  if (head - line.tail.load(std::memory_order_acquire) >= Line::kQueue) return;
  line.queue[head % Line::kQueue] = sound;
  line.head.store(head + 1, std::memory_order_release);
  line.wake.release();
}

bool SdlAudio::take(Line& line, Sound& sound) {
  const std::uint32_t tail = line.tail.load(std::memory_order_relaxed);
  if (tail == line.head.load(std::memory_order_acquire)) return false;
  sound = line.queue[tail % Line::kQueue];
  line.tail.store(tail + 1, std::memory_order_release);
  return true;
}

// SDL's device thread asks for each buffer here, with the device locked.
void SdlAudio::fill(void* data, Uint8* stream, int len) {
  Line& line = *static_cast<Line*>(data);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const auto frames = static_cast<std::size_t>(len) / sizeof(std::int16_t);
  line.mix->mix(out, frames);
  if (line.after_mix) line.after_mix(out, frames);
}

bool SdlAudio::open_device(Line& line) {
  if (line.slow_server) line.slow_server();
  // Mono 16-bit at 48 kHz as the effects are made; SDL converts where the device differs.
  SDL_AudioSpec want{};
  want.freq = kSoundRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = fill;
  want.userdata = &line;
  SDL_AudioSpec have{};
  line.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (line.device == 0) {
    line.silent.store(true);
    say_no_sound(SDL_GetError());
    return false;
  }
  line.buffer_frames.store(have.samples);
  SDL_PauseAudioDevice(line.device, 0);
  line.open.store(true);
  line.opens.fetch_add(1);
  return true;
}

void SdlAudio::close_device(Line& line) {
  SDL_CloseAudioDevice(line.device);
  line.device = 0;
  *line.mix = SoundMix{};
  line.open.store(false);
}

// SDL's audio is started only when the sound server cannot be had straight: started, SDL keeps a
// connection of its own to the server, with a thread that wakes at every change there.
bool SdlAudio::start_sdl(Line& line) {
  quiet_alsa_errors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  line.silent.store(true);
  say_no_sound(SDL_GetError());
  return false;
}

void SdlAudio::run(Line& line) {
  bool sdl_started = false;
  SoundMix mix;
  line.mix = &mix;
  std::unique_ptr<PulseOut> pulse;
  bool pulse_tried = false;
  PlayoutClock clock;
  while (!line.stop.load()) {
    if (line.open.load()) {
      // The next effect, or the moment the device may close. A wait for a span, not until a time
      // point: libstdc++'s try_acquire_until on the steady clock was seen to sleep through a
      // release, holding every effect back to the end of the one before.
      (void)line.wake.try_acquire_for(
          std::chrono::milliseconds(std::max<std::int64_t>(0, clock.close_at() - now_ms())));
    } else {
      line.wake.acquire();
    }
    if (line.stop.load()) break;
    Sound sound{};
    while (!line.stop.load() && take(line, sound)) {
      const SoundSamples s = find_sound(sound);
      if (s.count == 0) continue;
      if (!pulse_tried) {
        // A sound server that answers takes whole effects; without one, SDL's device plays them.
        pulse_tried = true;
        if (pulse_wanted()) {
          pulse = std::make_unique<PulseOut>();
          if (!pulse->open(kSoundRate, kBufferFrames)) pulse.reset();
          line.buffer_frames.store(pulse ? kBufferFrames : 0);
        }
      }
      if (pulse) {
        if (!pulse->play(s.samples, s.count)) {
          // The server has gone: SDL's device from here on.
          pulse.reset();
          line.open.store(false);
          continue;
        }
        if (!line.open.load()) {
          line.open.store(true);
          line.opens.fetch_add(1);
        }
      } else {
        if (!sdl_started && !(sdl_started = start_sdl(line))) break;
        if (!line.open.load() && !open_device(line)) break;
        SDL_LockAudioDevice(line.device);
        mix.start(s.samples, s.count);
        SDL_UnlockAudioDevice(line.device);
      }
      clock.started(now_ms(), static_cast<std::int64_t>(s.count) * 1000 / kSoundRate);
    }
    if (line.silent.load()) break;
    if (line.open.load() && now_ms() >= clock.close_at()) {
      // A device that took the sound more slowly than planned (a sound server catching up) is
      // given the time it needs rather than having the end of the sound cut off.
      bool playing = false;
      if (pulse) {
        playing = pulse->playing();
      } else {
        SDL_LockAudioDevice(line.device);
        playing = mix.playing() > 0;
        SDL_UnlockAudioDevice(line.device);
      }
      if (playing) {
        clock.still_playing(now_ms());
      } else if (pulse) {
        // The stream stays: it has stopped by itself and costs nothing until the next effect.
        line.open.store(false);
      } else {
        close_device(line);
      }
    }
  }
  pulse.reset();
  if (line.device != 0) close_device(line);
  line.open.store(false);
  line.mix = nullptr;
  if (sdl_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  line.finished.release();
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
