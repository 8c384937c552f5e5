// The stored ball speed and the points each brick is worth at that speed.
#pragma once

#include <cstdint>
#include <string>

namespace qorv {

inline constexpr std::int16_t kDefaultBallspeed = 20;
inline constexpr std::int16_t kMinBallspeed = 1;
inline constexpr std::int16_t kMaxBallspeed = 70;

// The speed from the text of "Ballspeed" in the settings file: a whole number (blanks around it
// allowed) brought into 1..70; anything else, an empty value included, is the default 20.
std::int16_t ballspeed_from_text(const std::string& text);

// Points per brick: the speed in tens rounded up, five points a ten, from 5 to 35.
std::int16_t points_per_brick(std::int16_t ballspeed);

}  // namespace qorv
