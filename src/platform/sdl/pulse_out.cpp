// Everything here runs on the game's audio thread, apart from the callbacks, which libpulse runs on
// its own thread and which only wake the audio thread. That thread of libpulse sleeps while the
// server has nothing to say: the stream asks for more only as the sound sent plays out.
#include "platform/sdl/pulse_out.h"

#include <pulse/pulseaudio.h>

#include <vector>

namespace qorv {

namespace {

// The most the stream holds: longer than the longest effect, so that every effect goes in whole.
constexpr int kQueueSeconds = 4;

struct Waiter {
  pa_threaded_mainloop* loop;
  bool* done;
};

void signal_loop(pa_threaded_mainloop* loop) { pa_threaded_mainloop_signal(loop, 0); }

}  // namespace

PulseOut::~PulseOut() {
  if (!loop_) return;
  pa_threaded_mainloop_lock(loop_);
  if (stream_) {
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
  }
  if (context_) {
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  pa_threaded_mainloop_unlock(loop_);
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
}

bool PulseOut::open(int rate, int buffer_frames) {
  loop_ = pa_threaded_mainloop_new();
  if (!loop_ || pa_threaded_mainloop_start(loop_) < 0) return false;
  pa_threaded_mainloop_lock(loop_);
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Qorv 2000");
  bool ok = context_ != nullptr;
  if (ok) {
    pa_context_set_state_callback(
        context_, [](pa_context*, void* loop) { signal_loop(static_cast<pa_threaded_mainloop*>(loop)); }, loop_);
    // Never start a server of our own: no answer means no server, and the caller goes another way.
    ok = pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
  }
  while (ok && pa_context_get_state(context_) != PA_CONTEXT_READY) {
    ok = PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
    if (ok) pa_threaded_mainloop_wait(loop_);
  }
  if (ok) {
    const pa_sample_spec spec{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(rate), 1};
    stream_ = pa_stream_new(context_, "Game sounds", &spec, nullptr);
    ok = stream_ != nullptr;
  }
  if (ok) {
    pa_stream_set_state_callback(
        stream_, [](pa_stream*, void* loop) { signal_loop(static_cast<pa_threaded_mainloop*>(loop)); }, loop_);
    constexpr auto kFrame = static_cast<std::uint32_t>(sizeof(std::int16_t));
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(kQueueSeconds * rate) * kFrame;
    // One frame is enough to start: a stream that has played out stops where it is and starts
    // again the moment the next effect arrives, and asks for nothing while stopped.
    attr.prebuf = kFrame;
    // With early requests the server plays the stream through a buffer of this size, so an effect
    // sent to a stopped stream is heard within it.
    attr.minreq = static_cast<std::uint32_t>(buffer_frames) * kFrame;
    attr.fragsize = static_cast<std::uint32_t>(-1);
    ok = pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_EARLY_REQUESTS, nullptr, nullptr) >= 0;
  }
  while (ok && pa_stream_get_state(stream_) != PA_STREAM_READY) {
    ok = PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
    if (ok) pa_threaded_mainloop_wait(loop_);
  }
  pa_threaded_mainloop_unlock(loop_);
  return ok;
}

std::int64_t PulseOut::read_frame() {
  bool done = false;
  Waiter waiter{loop_, &done};
  pa_operation* op = pa_stream_update_timing_info(
      stream_,
      [](pa_stream*, int, void* data) {
        auto* w = static_cast<Waiter*>(data);
        *w->done = true;
        signal_loop(w->loop);
      },
      &waiter);
  if (!op) return -1;
  // A server gone away ends the operation too.
  while (!done && pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(loop_);
  pa_operation_unref(op);
  const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
  if (!done || !timing || timing->read_index_corrupt) return -1;
  return timing->read_index / static_cast<std::int64_t>(sizeof(std::int16_t));
}

bool PulseOut::play(const std::int16_t* samples, std::size_t count) {
  pa_threaded_mainloop_lock(loop_);
  const std::int64_t read = read_frame();
  bool ok = read >= 0;
  if (ok) {
    const std::int64_t from = pending_.add(read, samples, count);
    const std::vector<std::int16_t>& send = pending_.samples();
    ok = pa_stream_write(stream_, send.data(), send.size() * sizeof(std::int16_t), nullptr,
                         from * static_cast<std::int64_t>(sizeof(std::int16_t)), PA_SEEK_ABSOLUTE) >= 0;
  }
  pa_threaded_mainloop_unlock(loop_);
  return ok;
}

bool PulseOut::playing() {
  pa_threaded_mainloop_lock(loop_);
  const std::int64_t read = read_frame();
  pa_threaded_mainloop_unlock(loop_);
  return read >= 0 && pending_.playing(read);
}

}  // namespace qorv
