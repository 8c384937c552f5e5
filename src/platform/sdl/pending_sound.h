// What has been sent to the sound server and may still be waiting there, so that an effect that
// comes while another plays can be added to it and the sum sent again over what the server holds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qorv {

class PendingSound {
 public:
  // An effect that comes while another plays starts this far ahead of the server's read position:
  // the read position moves on while the sound travels to the server, and whatever arrives behind
  // it is dropped there. Half a short buffer keeps every effect's attack whole on a loaded machine.
  static constexpr std::int64_t kAheadFrames = 256;

  // Adds an effect, given the server's read position (in frames from the stream's start). Returns
  // the frame from which samples() must be sent again: the read position itself when everything
  // sent has played out (the stream has stopped there), otherwise a little ahead of it.
  std::int64_t add(std::int64_t read, const std::int16_t* samples, std::size_t count) {
    if (!playing(read)) {
      samples_.assign(samples, samples + count);
      from_ = read;
      return from_;
    }
    // An effect sent a moment ago may not have been reached yet; what it replaced is not kept.
    const std::int64_t from = std::max(std::min(read + kAheadFrames, end()), from_);
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(from - from_));
    from_ = from;
    if (samples_.size() < count) samples_.resize(count, 0);
    for (std::size_t i = 0; i < count; ++i)
      samples_[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(samples_[i] + samples[i], -32768, 32767));
    return from_;
  }

  // Whether anything sent is still to be played at the given read position.
  bool playing(std::int64_t read) const { return read < end(); }

  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  std::int64_t end() const { return from_ + static_cast<std::int64_t>(samples_.size()); }

  std::vector<std::int16_t> samples_;  // from frame from_ on
  std::int64_t from_ = 0;
};

}  // namespace qorv
