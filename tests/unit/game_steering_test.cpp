// The steering curves of keys and sticks: a tap moves one pixel, a held key speeds up evenly to
// its top speed and crosses the field in about half a second, and a stick's tilt sets the speed
// past a dead zone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/play_field.h"
#include "game/steering.h"

namespace qorv {
namespace {

constexpr std::int64_t kMs = 1'000'000;

TEST(KeySteering, TapMovesOneGamePixelWhateverItsLength) {
  for (std::int64_t held : {std::int64_t{0}, 1 * kMs, 16 * kMs, 50 * kMs, kSteerTapNs})
    EXPECT_DOUBLE_EQ(key_steer_distance(held), 15.0) << held / kMs << " ms";
}

// Distances in twips after a key has been held so long, from the curve's three pieces: the
// nudge, the even speed-up (28200 t^2 / 0.44 past the tap) and the top speed.
TEST(KeySteering, SpeedsUpEvenlyThenKeepsTopSpeed) {
  struct Case {
    std::int64_t held_ms;
    double twips;
  } cases[] = {{100, 15 + 28200 * 0.02 * 0.02 / 0.44},
               {200, 15 + 28200 * 0.12 * 0.12 / 0.44},
               {300, 15 + 28200 * 0.22 / 2},
               {400, 15 + 28200 * (0.11 + 0.1)},
               {1000, 15 + 28200 * (0.11 + 0.7)}};
  for (const Case& c : cases) EXPECT_NEAR(key_steer_distance(c.held_ms * kMs), c.twips, 1e-6) << c.held_ms << " ms";
}

TEST(KeySteering, CrossesTheFieldInAboutHalfASecond) {
  EXPECT_LT(key_steer_distance(450 * kMs), PlayField::kClientWidth);
  EXPECT_GE(key_steer_distance(510 * kMs), PlayField::kClientWidth);
}

TEST(KeySteering, NeverGoesBackAndNeverJumps) {
  // At 60 frames a second no frame moves the paddle further than the top speed allows, and the
  // first frames of a hold move it by a few pixels at most: fine placing stays possible.
  double last = key_steer_distance(0);
  for (std::int64_t t = 0; t <= 2000 * kMs; t += kMs) {
    const double d = key_steer_distance(t);
    ASSERT_GE(d, last) << t / kMs << " ms";
    ASSERT_LE(d - last, kSteerTopSpeed / 1000 + 1e-9) << t / kMs << " ms";
    last = d;
  }
  EXPECT_LT(key_steer_distance(100 * kMs), 3 * 15.0);
}

TEST(StickSteering, TiltSetsSpeedPastTheDeadZone) {
  struct Case {
    double tilt;
    double speed;
  } cases[] = {{0.0, 0.0},
               {0.1, 0.0},
               {-0.2, 0.0},
               {0.6, kSteerTopSpeed * 0.25},
               {-0.6, -kSteerTopSpeed * 0.25},
               {1.0, kSteerTopSpeed},
               {-1.0, -kSteerTopSpeed},
               {1.5, kSteerTopSpeed},
               {NAN, 0.0}};
  for (const Case& c : cases) EXPECT_NEAR(stick_steer_speed(c.tilt), c.speed, 1e-6) << c.tilt;
}

}  // namespace
}  // namespace qorv
