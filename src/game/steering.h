// How fast the paddle goes when it is steered by keys or a gamepad rather than by the mouse.
#pragma once

#include <cstdint>

namespace qorv {

// The paddle's top speed under a key, in twips a second: held from one edge of the field, the
// paddle reaches the other in about half a second.
inline constexpr double kSteerTopSpeed = 28200.0;
// A key held this long moves the paddle one of the game's pixels and no more, so a tap places it
// to a pixel; then the paddle speeds up evenly until it has kSteerTopSpeed after kSteerRampEndNs.
inline constexpr std::int64_t kSteerTapNs = 80'000'000;
inline constexpr std::int64_t kSteerRampEndNs = 300'000'000;
inline constexpr double kSteerNudge = 15.0;

// How far, in twips, a key held for `held_ns` has moved the paddle in all: kSteerNudge at once,
// then the even speed-up, then the top speed. Never negative, never decreasing.
double key_steer_distance(std::int64_t held_ns);

// The speed a gamepad's stick gives the paddle, in twips a second with the sign of the tilt, for
// a tilt from -1 to 1: nothing within the dead zone around the centre (a resting stick is never
// quite still), then up to kSteerTopSpeed at full tilt.
inline constexpr double kStickDeadZone = 0.2;
double stick_steer_speed(double tilt);

}  // namespace qorv
