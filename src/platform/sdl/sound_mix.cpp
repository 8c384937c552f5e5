/*
 * Adds the playing effects into the device's buffer, block by block. start() claims a voice, and
 * mix() moves its position on until it reaches the count, which alone frees the voice again.
 * Nothing here locks, so the caller must keep start() and mix() from overlapping.
 */
#include "platform/sdl/sound_mix.h"

#include <algorithm>
#include <limits>

namespace qorv {

void SoundMix::start(const std::int16_t* samples, std::size_t count) {
  if (!samples || count == 0) return;
  Voice* free = nullptr;
  for (Voice& v : voices_) {
    if (v.at >= v.count) {
      free = &v;
      break;
    }
  }
  if (!free) {
    free = &*std::min_element(voices_.begin(), voices_.end(),
                              [](const Voice& a, const Voice& b) { return a.started < b.started; });
  }
  *free = Voice{samples, count, 0, ++starts_};
}

void SoundMix::mix(std::int16_t* out, std::size_t frames) {
  // A few voices over a buffer of 512: the sums stay far inside 32 bits.
  std::array<std::int32_t, 256> sum{};
  for (std::size_t done = 0; done < frames;) {
    const std::size_t n = std::min(sum.size(), frames - done);
    // The sums are reused for each block: 600 frames go as 256, 256 and 88.
    std::fill_n(sum.begin(), n, 0);
    for (Voice& v : voices_) {
      // A finished or never used voice gives 0 here, so its pointer is not read.
      const std::size_t take = std::min(n, v.count - std::min(v.at, v.count));
      for (std::size_t i = 0; i < take; ++i) sum[i] += v.samples[v.at + i];
      v.at += take;
    }
    for (std::size_t i = 0; i < n; ++i) {
      out[done + i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(
          sum[i], std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    }
    done += n;
  }
}

int SoundMix::playing() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.at < v.count; }));
}

}  // namespace qorv
