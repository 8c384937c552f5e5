// Sound straight to a PulseAudio server (or PipeWire's pulse server), used when one answers. Each
// effect is sent whole the moment it is asked for, and the server plays it out of its own buffer:
// no thread of ours wakes for every short buffer while a sound plays, and the stream stops by
// itself once everything sent has played, so nothing wakes between sounds either. An effect that
// comes while another still plays is mixed into what is still waiting in the server's buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sdl/pending_sound.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace qorv {

class PulseOut {
 public:
  PulseOut() = default;
  ~PulseOut();
  PulseOut(const PulseOut&) = delete;
  PulseOut& operator=(const PulseOut&) = delete;

  // Connects to the server and opens a stream for mono 16-bit sound at `rate`; false when no server
  // answers (nothing is said: the caller falls back on another way out). Blocks while a server that
  // has answered is slow.
  bool open(int rate, int buffer_frames);

  // Sends an effect: at once when nothing plays, otherwise mixed into the sound still waiting from
  // a short moment ahead of the server's read position (see PendingSound).
  bool play(const std::int16_t* samples, std::size_t count);

  // Whether sound sent is still waiting to be played.
  bool playing();

 private:
  // Asks the server where its read position is now, in frames; -1 on failure.
  std::int64_t read_frame();

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  PendingSound pending_;
};

}  // namespace qorv
