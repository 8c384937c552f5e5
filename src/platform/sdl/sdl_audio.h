// Sound out through SDL_mixer, kept off the event thread: the game only queues an effect, and a
// thread of its own opens the device, plays, and closes the device again as soon as the effects
// have played out, so no audio thread wakes between sounds, in play or in an idle menu. No device,
// no sound server, or a server that never answers: the game plays on silently.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <semaphore>

#include "platform/sound.h"

struct SDL_Thread;

namespace qorv {

class SdlAudio {
 public:
  // Starts the thread; the device opens at the first effect.
  SdlAudio();
  // Stops the thread: closes the device when it is open. A thread stuck in a server that never
  // answers is left behind, never waited for.
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Queues an effect; never blocks. An effect that finds the queue full is dropped.
  void play(Sound sound);

  // For tests and benchmarks: whether the device is open now, and how many times it was opened.
  bool device_open() const { return open_.load(); }
  int device_opens() const { return opens_.load(); }

 private:
  void run();
  bool take(Sound& sound);
  bool open_device();
  void close_device();

  static constexpr std::uint32_t kQueue = 64;
  std::array<Sound, kQueue> queue_{};
  std::atomic<std::uint32_t> head_{0};  // written by play()
  std::atomic<std::uint32_t> tail_{0};  // written by the thread
  std::counting_semaphore<1 << 20> wake_{0};
  std::binary_semaphore finished_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> silent_{false};  // no sound can be had: effects are dropped at once
  std::atomic<bool> open_{false};    // written by the thread
  std::atomic<int> opens_{0};
  // SDL's own thread, so that what SDL keeps for each thread goes when it ends.
  SDL_Thread* thread_ = nullptr;
};

}  // namespace qorv
