// Sound out, kept off the event thread: the game only queues an effect, and a thread of its own
// sends it on. With a sound server that answers, each effect goes to it whole (PulseOut); without
// one, SDL's audio device plays it through the game's own mixer, opened at an effect and closed
// again as soon as the effects have played out. Either way no audio thread wakes between sounds,
// in play or in an idle menu. No device, no sound server, or a server that never answers: the game
// plays on silently.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <semaphore>

#include "platform/sound.h"

struct SDL_Thread;

namespace qorv {

class SoundMix;

class SdlAudio {
 public:
  // How long the end of the game waits for the thread by default.
  static constexpr std::chrono::milliseconds kStopWait{500};

  // Starts the thread; the device opens at the first effect. `slow_server`, for tests, runs on
  // the thread before each opening, standing for a sound server slow to answer.
  // `after_mix`, for benchmarks, sees every buffer mixed (mono samples at kSoundRate) on SDL's
  // device thread.
  using AfterMix = std::function<void(const std::int16_t* samples, std::size_t count)>;
  explicit SdlAudio(std::chrono::milliseconds stop_wait = kStopWait, std::function<void()> slow_server = {},
                    AfterMix after_mix = {});
  // Stops the thread: closes the device when it is open. A thread stuck in a server that never
  // answers (or slower than `stop_wait` on a loaded machine) is left behind, never waited for; what
  // it works with is its own, so it finishes safely whenever it comes back.
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Queues an effect; never blocks. An effect that finds the queue full is dropped.
  void play(Sound sound);

  // For tests and benchmarks: whether the device is open now, and how many times it was opened.
  bool device_open() const { return line_->open.load(); }
  int device_opens() const { return line_->opens.load(); }
  // The device's real buffer in frames, once it has been open (0 before).
  int buffer_frames() const { return line_->buffer_frames.load(); }

  // Audio threads not yet finished, this one's and any left behind: while there are any, SDL must
  // not be shut down under them.
  static int threads_running();

 private:
  // Everything the thread and the game share; the thread holds it as long as it runs.
  struct Line {
    static constexpr std::uint32_t kQueue = 64;
    std::array<Sound, kQueue> queue{};
    std::atomic<std::uint32_t> head{0};  // written by play()
    std::atomic<std::uint32_t> tail{0};  // written by the thread
    std::counting_semaphore<1 << 20> wake{0};
    std::binary_semaphore finished{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> silent{false};  // no sound can be had: effects are dropped at once
    std::atomic<bool> open{false};    // written by the thread
    std::atomic<int> opens{0};
    std::atomic<int> buffer_frames{0};
    std::function<void()> slow_server;
    AfterMix after_mix;
    // The thread's own, while it runs.
    std::uint32_t device = 0;  // SDL's device number; 0 while shut
    SoundMix* mix = nullptr;
  };
  static void fill(void* data, std::uint8_t* stream, int len);
  static void run(Line& line);
  static bool take(Line& line, Sound& sound);
  static bool start_sdl(Line& line);
  static bool open_device(Line& line);
  static void close_device(Line& line);

  std::shared_ptr<Line> line_ = std::make_shared<Line>();
  std::chrono::milliseconds stop_wait_;
  // SDL's own thread, so that what SDL keeps for each thread goes when it ends.
  SDL_Thread* thread_ = nullptr;
};

}  // namespace qorv
