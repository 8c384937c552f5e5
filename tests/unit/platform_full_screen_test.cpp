// A window's content over a whole monitor: the largest scale that fits (in steps exact in binary,
// never below 1), centred with black around on every shape of monitor; the changed areas and the
// pointer mapped between the game's pixels and the monitor's without losing a pixel.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/full_screen.h"
#include "platform/twips.h"

namespace qorv {
namespace {

// The play field's content, menu bar and client area, in the game's own pixels.
constexpr int kFieldW = 584, kFieldH = 404;

TEST(FullScreenFit, KnownMonitorsGiveTheseScalesAndPlaces) {
  const struct {
    const char* what;
    Rect monitor;
    double scale;
    Rect content;
  } cases[] = {
      {"1920x1080: the height decides", {0, 0, 1920, 1080}, 171.0 / 64, {180, 0, 1560, 1079}},
      {"800x600: the width decides", {0, 0, 800, 600}, 87.0 / 64, {3, 25, 794, 549}},
      {"portrait 1080x1920", {0, 0, 1080, 1920}, 118.0 / 64, {1, 587, 1077, 745}},
      {"a second monitor right of the first", {1920, 0, 1280, 1024}, 140.0 / 64, {1921, 70, 1278, 884}},
      // Smaller than the field at 1: drawn at 1, from the monitor's top edge, never above it.
      {"640x400, lower than the field", {0, 0, 640, 400}, 1.0, {28, 0, 584, 404}},
      {"7680x4320: no larger than 8", {0, 0, 7680, 4320}, 8.0, {1504, 544, 4672, 3232}},
      {"no monitor known", {0, 0, 0, 0}, 1.0, {0, 0, 584, 404}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FieldFit fit = fit_content(c.monitor, kFieldW, kFieldH);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_EQ(fit.content, c.content);
    EXPECT_EQ(fit.monitor, c.monitor);
  }
}

TEST(FullScreenFit, EveryMonitorGetsTheLargestStepThatFitsCentred) {
  const Rect monitors[] = {{0, 0, 1920, 1080},    {0, 0, 1366, 768},  {0, 0, 3840, 2160}, {0, 0, 1280, 1024},
                           {0, 0, 800, 600},      {0, 0, 1080, 1920}, {0, 0, 1023, 767},  {0, 0, 2560, 1080},
                           {-1280, 0, 1280, 720}, {0, 0, 585, 405}};
  for (const Rect& m : monitors) {
    SCOPED_TRACE(std::to_string(m.w) + "x" + std::to_string(m.h));
    const FieldFit fit = fit_content(m, kFieldW, kFieldH);
    // A whole number of steps.
    EXPECT_DOUBLE_EQ(std::fmod(fit.scale, kFullScreenStep), 0.0);
    // It fits, and a step more would not.
    EXPECT_LE(fit.content.w, m.w);
    EXPECT_LE(fit.content.h, m.h);
    const double more = fit.scale + kFullScreenStep;
    EXPECT_TRUE(kFieldW * more > m.w || kFieldH * more > m.h);
    // The content is the field at that scale, centred to within a pixel each way.
    EXPECT_EQ(fit.content.w, static_cast<int>(std::lround(kFieldW * fit.scale)));
    EXPECT_EQ(fit.content.h, static_cast<int>(std::lround(kFieldH * fit.scale)));
    const int left = fit.content.x - m.x, right = m.x + m.w - (fit.content.x + fit.content.w);
    const int top = fit.content.y - m.y, bottom = m.y + m.h - (fit.content.y + fit.content.h);
    EXPECT_LE(std::abs(left - right), 1);
    EXPECT_LE(std::abs(top - bottom), 1);
  }
}

// A control's pixels at the game's scale, mapped, hold its pixels at the full-screen scale: what
// the game says changed is all that has to be drawn again over the monitor.
TEST(FullScreenMapping, AChangedAreaHoldsItsControlAtTheOtherScale) {
  const struct {
    double from, to;
  } scales[] = {{1.0, 171.0 / 64}, {2.0, 342.0 / 64}, {1.5, 112.0 / 64}, {1.25, 1.0}, {3.0, 8.0}};
  // Left, top, width, height in twips: paddle, ball, a brick, and a ball's worth swept across
  // the field a quarter of a game pixel at a time, off the pixel grid of either scale.
  std::vector<std::array<float, 4>> rects = {{3600, 5400, 1215, 225}, {4380, 5175, 240, 240}, {1260, 1095, 585, 240}};
  for (float t = 0; t < 3000; t += 3.75f) rects.push_back({t, t * 0.7f, 240, 97.5f});
  auto px = [](const std::array<float, 4>& r) {
    const int x = twips_to_px(r[0]), y = twips_to_px(r[1]);
    return Rect{x, y, twips_to_px(r[0] + r[2]) - x, twips_to_px(r[1] + r[3]) - y};
  };
  for (const auto& s : scales) {
    for (const auto& r : rects) {
      Rect at_from, at_to;
      {
        const ScaleScope scope(s.from);
        at_from = px(r);
      }
      {
        const ScaleScope scope(s.to);
        at_to = px(r);
      }
      const Rect mapped = rescaled_area(at_from, s.from, s.to);
      ASSERT_EQ(intersect(mapped, at_to), at_to) << s.from << " to " << s.to << ", twips " << r[0] << ", " << r[1];
    }
  }
  EXPECT_TRUE(rescaled_area({}, 1.0, 2.0).empty());
}

// The game puts the pointer on a pixel of its window; over the monitor it lands on the pixel that
// maps back to that one, so that the game reads back where it put it.
TEST(FullScreenMapping, ThePointerComesBackToThePixelTheGamePutItOn) {
  const struct {
    double game, screen;
  } scales[] = {{1.0, 171.0 / 64}, {1.0, 87.0 / 64}, {2.0, 342.0 / 64}, {1.5, 112.0 / 64}, {1.0, 1.0}};
  for (const auto& s : scales) {
    for (int x = -3; x < 700; ++x) {
      const int on_screen = rescaled_point(x, s.game, s.screen);
      ASSERT_EQ(rescaled_point(on_screen, s.screen, s.game), x) << s.game << " to " << s.screen << " at " << x;
    }
  }
}

}  // namespace
}  // namespace qorv
