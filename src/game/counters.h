// The game's 16-bit counters: arithmetic that stops at the ends of the range instead of wrapping,
// so that a score driven deep below zero never turns into a top score.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qorv {

inline std::int16_t add16(std::int16_t value, int change) {
  const int sum = static_cast<int>(value) + change;
  return static_cast<std::int16_t>(std::clamp(sum, static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                                              static_cast<int>(std::numeric_limits<std::int16_t>::max())));
}

inline std::int16_t neg16(std::int16_t value) { return add16(0, -static_cast<int>(value)); }

}  // namespace qorv
