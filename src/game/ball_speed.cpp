// Reading the stored ball speed and deriving the points per brick.
#include "game/ball_speed.h"

#include <algorithm>
#include <cctype>

namespace qorv {

std::int16_t ballspeed_from_text(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return kDefaultBallspeed;
  const std::size_t last = text.find_last_not_of(" \t");
  std::size_t i = first;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  if (i > last) return kDefaultBallspeed;
  long value = 0;
  for (; i <= last; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isdigit(c)) return kDefaultBallspeed;
    // Beyond the range every further digit only pushes the value further out: stop growing.
    value = std::min(value * 10 + (c - '0'), 1'000'000L);
  }
  if (negative) value = -value;
  return static_cast<std::int16_t>(std::clamp<long>(value, kMinBallspeed, kMaxBallspeed));
}

std::int16_t points_per_brick(std::int16_t ballspeed) {
  if (ballspeed <= 10) return 5;
  const int tens = (static_cast<int>(ballspeed) + 9) / 10;
  return static_cast<std::int16_t>(std::min(tens * 5, 35));
}

}  // namespace qorv
