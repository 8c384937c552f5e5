// Twips to pixels: one rounding rule for lengths and edges, the pixel a pointer's point lies in,
// and far-off or broken values held to a range that always converts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/canvas.h"
#include "platform/twips.h"

namespace qorv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(TwipsTest, LengthsAndEdgesRoundToTheNearestPixelHalvesAwayFromZero) {
  const struct {
    double twips;
    int px;
  } cases[] = {
      {0, 0},
      {15, 1},
      {22.49, 1},
      {22.5, 2},
      {-22.5, -2},
      {-22.49, -1},
      {7.5, 1},
      {-7.5, -1},
      {8850, 590},
      {4000, 267},
      {-3000, -200},
      {1e30, kFarPx},
      {-1e30, -kFarPx},
      {kInf, kFarPx},
      {-kInf, -kFarPx},
      {kNaN, 0},
      {15.0 * kFarPx + 1000, kFarPx},  // just beyond the hold
  };
  for (const auto& c : cases) EXPECT_EQ(twips_to_px(c.twips), c.px) << c.twips;
}

TEST(TwipsTest, APointLiesInThePixelItFallsIn) {
  const struct {
    double twips;
    int px;
  } cases[] = {
      {0, 0},    {14.99, 0},   {15, 1},        {4000, 266},      {22.5, 1}, {-0.01, -1},
      {-15, -1}, {-15.01, -2}, {1e30, kFarPx}, {-kInf, -kFarPx}, {kNaN, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(pixel_at(c.twips), c.px) << c.twips;
}

TEST(TwipsTest, WholePixelsGoBackToTheirTwipsExactly) {
  for (int px : {-1024, -1, 0, 1, 19, 590, 1024, kFarPx}) {
    EXPECT_EQ(twips_to_px(px_to_twips(px)), px);
    EXPECT_EQ(pixel_at(px_to_twips(px)), px);
  }
}

TEST(TwipsTest, ACanvasDrawsFarOffAndBrokenCoordinatesWithoutOverflow) {
  // A line from inside to far outside the surface is cut at its edge; infinities and NaN draw
  // what they can and nothing converts out of range (the sanitizer run checks the casts).
  Canvas cv;
  cv.resize(8, 8);
  cv.set_scale_mode(kScalePixels);
  EXPECT_EQ(cv.to_px_x(1e30f), kFarPx);
  EXPECT_EQ(cv.to_px_y(-1e30f), -kFarPx);
  EXPECT_EQ(cv.to_px_x(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(cv.to_px_x(-0.5f), -1);  // halves away from zero, as every other conversion
  EXPECT_EQ(cv.to_px_x(2.5f), 3);
  cv.Line(2, 3, std::numeric_limits<float>::infinity(), 3, kRed);
  EXPECT_EQ(cv.pixel(2, 3), kRed.argb());
  EXPECT_EQ(cv.pixel(7, 3), kRed.argb());
  cv.set_user_scale(1e-30f, 1e-30f);  // a unit far larger than the surface
  EXPECT_EQ(cv.to_px_x(1), kFarPx);
}

}  // namespace
}  // namespace qorv
