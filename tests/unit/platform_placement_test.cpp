// Real windows on real screens: the frame the window manager adds counts in placing a window, and
// monitor lists that do not match the screen are cut to it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/placement.h"

namespace qorv {
namespace {

// openbox's frame around a titled window at 2x: a 33-pixel title bar and thin borders.
const FrameExtents kOpenbox{1, 1, 33, 1};

Rect outer_of(Rect content, FrameExtents f) {
  return {content.x - f.left, content.y - f.top, content.w + f.left + f.right, content.h + f.top + f.bottom};
}

bool inside(Rect r, Rect area) { return intersect(r, area) == r; }

TEST(Placement, TheFramedWindowIsCentredWhollyInsideTheArea) {
  const struct {
    const char* what;
    Rect content;
    FrameExtents frame;
    Rect area;
    Rect want;  // the content's place
  } cases[] = {
      // The main menu at 2x on a 1280 x 800 screen: with the real 33-pixel title bar the bottom
      // border stays on the screen (placed by an estimate it ended 34 pixels below it).
      {"menu at 2x on 1280x800", {0, 0, 1174, 705}, kOpenbox, {0, 0, 1280, 800}, {53, 63, 1174, 705}},
      {"under a top panel", {0, 0, 400, 300}, {2, 2, 20, 2}, {0, 40, 1000, 700}, {300, 249, 400, 300}},
      {"on a second monitor", {0, 0, 400, 300}, {0, 0, 0, 0}, {1920, 0, 1280, 1024}, {2360, 362, 400, 300}},
      {"no frame at all", {0, 0, 1280, 800}, {}, {0, 0, 1280, 800}, {0, 0, 1280, 800}},
      // Too tall with its frame: the title bar stays reachable at the area's top.
      {"taller than the area", {0, 0, 600, 790}, kOpenbox, {0, 0, 1280, 800}, {340, 33, 600, 790}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Rect placed = place_framed(c.content, c.frame, c.area, true);
    EXPECT_EQ(placed, c.want);
    const Rect outer = outer_of(placed, c.frame);
    if (outer.w <= c.area.w && outer.h <= c.area.h) {
      EXPECT_TRUE(inside(outer, c.area));
      // Centred: as much room on either side, to a pixel.
      EXPECT_LE(std::abs((outer.x - c.area.x) - (c.area.x + c.area.w - outer.x - outer.w)), 1);
      EXPECT_LE(std::abs((outer.y - c.area.y) - (c.area.y + c.area.h - outer.y - outer.h)), 1);
    }
  }
}

TEST(Placement, AWindowOffTheAreaMovesAsLittleAsItTakes) {
  const Rect area{0, 0, 1280, 800};
  const struct {
    const char* what;
    Rect content;
    Rect want;
  } cases[] = {
      {"inside already", {100, 100, 400, 300}, {100, 100, 400, 300}},
      // The bottom border was off the screen: moved up by just that much.
      {"bottom border off the screen", {53, 96, 1174, 705}, {53, 94, 1174, 705}},
      {"title bar above the screen", {200, 10, 400, 300}, {200, 33, 400, 300}},
      {"past the right edge", {1000, 100, 400, 300}, {879, 100, 400, 300}},
      {"left of the screen", {-50, 100, 400, 300}, {1, 100, 400, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Rect placed = place_framed(c.content, kOpenbox, area, false);
    EXPECT_EQ(placed, c.want);
    EXPECT_TRUE(inside(outer_of(placed, kOpenbox), area));
  }
}

TEST(Placement, MonitorsAreCutToTheScreenAndThoseOffItDropped) {
  const Rect screen{0, 0, 1920, 1080};
  const struct {
    const char* what;
    std::vector<Rect> monitors;
    std::vector<Rect> want;
  } cases[] = {
      {"as the screen", {{0, 0, 1920, 1080}}, {{0, 0, 1920, 1080}}},
      // `xrandr --setmonitor` halves of 3840 x 2160, left behind by `--mode 1920x1080`.
      {"a split left from a larger mode", {{0, 0, 1920, 2160}, {1920, 0, 1920, 2160}}, {{0, 0, 1920, 1080}}},
      {"a monitor of 32767 pixels", {{0, 0, 32767, 32767}}, {{0, 0, 1920, 1080}}},
      {"one before the screen's origin",
       {{-100, -50, 1000, 600}, {900, 0, 1020, 1080}},
       {{0, 0, 900, 550}, {900, 0, 1020, 1080}}},
      {"empty ones", {{0, 0, 0, 0}, {500, 500, 0, 10}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(monitors_on_screen(c.monitors, screen), c.want);
  }
}

TEST(Placement, TheMenuOfAnOddMonitorListLandsWhollyOnTheScreen) {
  // The whole path of a centred window: the monitor under the pointer from the cut list, then the
  // framed window centred there. Uncut, the first case put the menu at y 928 and the second at
  // (16092, 16231).
  const Rect screen{0, 0, 1920, 1080};
  const std::vector<Rect> lists[] = {{{0, 0, 1920, 2160}, {1920, 0, 1920, 2160}}, {{0, 0, 32767, 32767}}};
  for (const auto& list : lists) {
    const std::vector<Rect> cut = monitors_on_screen(list, screen);
    const Rect monitor = monitor_at(cut, 960, 540, screen);
    const Rect placed = place_framed({0, 0, 587, 441}, kOpenbox, monitor, true);
    EXPECT_TRUE(inside(outer_of(placed, kOpenbox), screen)) << placed.x << "," << placed.y;
  }
}

}  // namespace
}  // namespace qorv
