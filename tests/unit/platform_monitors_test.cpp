// Placing windows on a screen split into monitors: the monitor that holds a point, and a window
// kept wholly inside one (at its top-left corner where it is larger).
#include <gtest/gtest.h>

#include "platform/rect.h"

namespace qorv {
namespace {

const Rect kScreen{0, 0, 2560, 1024};
const std::vector<Rect> kTwo{{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}};

TEST(Monitors, APointFindsItsMonitorOrTheNearest) {
  const struct {
    const char* what;
    std::vector<Rect> monitors;
    int x, y;
    Rect want;
  } cases[] = {
      {"left of the seam", kTwo, 1279, 500, kTwo[0]},
      {"on the seam", kTwo, 1280, 500, kTwo[1]},
      {"below both, under the right", kTwo, 2000, 1500, kTwo[1]},
      {"in a gap between two", {{0, 0, 100, 100}, {300, 0, 100, 100}}, 260, 50, {300, 0, 100, 100}},
      {"no monitor known: the screen", {}, 10, 10, kScreen},
      {"an empty monitor counts for nothing", {{0, 0, 0, 0}}, 10, 10, kScreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(monitor_at(c.monitors, c.x, c.y, kScreen), c.want);
  }
}

TEST(Monitors, AWindowStaysWhollyOnItsMonitorOrStartsAtItsCorner) {
  const Rect right = kTwo[1];
  // The menu that straddled the seam of a 2560-wide screen, centred on the right monitor.
  EXPECT_EQ(centred_in(right, 587, 441), (Rect{1280 + 346, 291, 587, 441}));
  const struct {
    const char* what;
    int x, y, w, h;
    Rect want;
  } cases[] = {
      {"inside already", 1500, 100, 200, 100, {1500, 100, 200, 100}},
      {"over the seam", 1200, 100, 200, 100, {1280, 100, 200, 100}},
      {"past the right and bottom edges", 2500, 1000, 200, 100, {2360, 924, 200, 100}},
      {"wider than the monitor", 1500, 100, 1400, 100, {1280, 100, 1400, 100}},
      {"taller than the monitor, above it", 1500, -50, 200, 2000, {1500, 0, 200, 2000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kept_inside(right, c.x, c.y, c.w, c.h), c.want);
  }
  // A small screen: never a negative place.
  EXPECT_EQ(centred_in({0, 0, 512, 384}, 593, 428), (Rect{0, 0, 593, 428}));
}

}  // namespace
}  // namespace qorv
