// The steering curves of keys and sticks.
#include "game/steering.h"

#include <algorithm>
#include <cmath>

namespace qorv {

double key_steer_distance(std::int64_t held_ns) {
  if (held_ns <= kSteerTapNs) return kSteerNudge;
  constexpr double ramp = static_cast<double>(kSteerRampEndNs - kSteerTapNs) / 1e9;
  const double t = static_cast<double>(held_ns - kSteerTapNs) / 1e9;
  // The speed grows from nothing to the top speed over the ramp: half the top speed on average.
  if (t <= ramp) return kSteerNudge + kSteerTopSpeed * t * t / (2.0 * ramp);
  return kSteerNudge + kSteerTopSpeed * (ramp / 2.0 + (t - ramp));
}

double stick_steer_speed(double tilt) {
  if (!std::isfinite(tilt)) return 0.0;
  const double a = std::min(1.0, std::abs(tilt));
  if (a <= kStickDeadZone) return 0.0;
  // Past the dead zone the speed grows with the square of the tilt, so a small tilt is fine control.
  const double beyond = (a - kStickDeadZone) / (1.0 - kStickDeadZone);
  return std::copysign(kSteerTopSpeed * beyond * beyond, tilt);
}

}  // namespace qorv
