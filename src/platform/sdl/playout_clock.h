// When the audio device may close: a little after the last effect started on it has played out.
// An open device costs its thread a wake-up for every short buffer whether anything plays or not,
// and opening one again costs about as much as a sixth of a second of that, so the device is kept
// only for the sounds themselves and the moment their last buffers take to leave it.
#pragma once

#include <algorithm>
#include <cstdint>

namespace qorv {

class PlayoutClock {
 public:
  // After the mixer's last buffer, the device's and the sound server's own buffers still hold the
  // end of the sound (about two short buffers); closing sooner would cut it off.
  static constexpr std::int64_t kTailMs = 100;

  // An effect of length_ms started at now_ms: a short one started during a longer one leaves the
  // end where the longer one puts it.
  void started(std::int64_t now_ms, std::int64_t length_ms) {
    playing_until_ = std::max(playing_until_, now_ms + length_ms);
  }
  // The mixer still had something to play at now_ms (an effect outlasting its planned length).
  void still_playing(std::int64_t now_ms) { playing_until_ = std::max(playing_until_, now_ms); }

  std::int64_t close_at() const { return playing_until_ + kTailMs; }

 private:
  std::int64_t playing_until_ = 0;
};

}  // namespace qorv
