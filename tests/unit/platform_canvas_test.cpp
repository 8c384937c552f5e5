// Drawing surfaces: lines leave out their end point, scales convert, block copies clip; and
// the printed forms of numbers.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/canvas.h"
#include "platform/render.h"
#include "platform/value.h"

namespace qorv {
namespace {

std::set<std::pair<int, int>> drawn(const Canvas& c) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < c.height_px(); ++y)
    for (int x = 0; x < c.width_px(); ++x)
      if (c.pixel(x, y) != kWhite.argb()) out.insert({x, y});
  return out;
}

TEST(CanvasTest, LinesLeaveOutTheirEndPoint) {
  using P = std::set<std::pair<int, int>>;
  const struct {
    int x1, y1, x2, y2;
    P expected;
  } cases[] = {
      {1, 1, 4, 1, P{{1, 1}, {2, 1}, {3, 1}}},
      {4, 1, 1, 1, P{{4, 1}, {3, 1}, {2, 1}}},
      {2, 0, 2, 3, P{{2, 0}, {2, 1}, {2, 2}}},
      {0, 0, 3, 3, P{{0, 0}, {1, 1}, {2, 2}}},
      {5, 5, 5, 5, P{}},  // a line to its own start draws nothing
  };
  for (const auto& c : cases) {
    Canvas cv;
    cv.resize(8, 8);
    cv.set_scale_mode(kScalePixels);
    cv.Line(static_cast<float>(c.x1), static_cast<float>(c.y1), static_cast<float>(c.x2), static_cast<float>(c.y2),
            kRed);
    EXPECT_EQ(drawn(cv), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST(CanvasTest, ScalesConvertUnitsToPixels) {
  Canvas cv;
  cv.resize(336, 414);  // 5040 x 6210 twips
  EXPECT_FLOAT_EQ(cv.ScaleWidth(), 5040);
  cv.Line(30, 45, 30 + 150, 45, kRed);  // twips: from pixel 2,3 to 12,3
  EXPECT_EQ(cv.pixel(2, 3), kRed.argb());
  EXPECT_EQ(cv.pixel(11, 3), kRed.argb());
  EXPECT_EQ(cv.pixel(12, 3), kWhite.argb());
  cv.set_user_scale(5040, 6435);  // one unit across is a twip, down 0.965035 twips
  EXPECT_FLOAT_EQ(cv.ScaleHeight(), 6435);
  EXPECT_NEAR(cv.units_from_twips_y(193), 200, 0.01);
  EXPECT_EQ(cv.to_px_y(6435), 414);
  cv.set_scale_mode(kScalePixels);
  EXPECT_FLOAT_EQ(cv.ScaleWidth(), 336);
  EXPECT_FLOAT_EQ(cv.units_from_twips_x(840), 56);
}

TEST(CanvasTest, BlockCopiesClipToBothSurfaces) {
  Canvas src, dst;
  src.resize(4, 4);
  src.set_back_color(kRed);
  dst.resize(6, 6);
  dst.copy_from(src, 4, -2, 4, 4, 0, 0);  // hangs over the right and the top edge
  EXPECT_EQ(drawn(dst), (std::set<std::pair<int, int>>{{4, 0}, {5, 0}, {4, 1}, {5, 1}}));
  dst.copy_from(src, 0, 0, 4, 4, 3, 3);  // only the source's last pixel is there to copy
  EXPECT_EQ(dst.pixel(0, 0), kRed.argb());
  EXPECT_EQ(dst.pixel(1, 0), kWhite.argb());
}

TEST(CanvasTest, ASurfaceHoldsPixelsOnlyOnceSomethingIsDrawnOnIt) {
  constexpr Color kBlue = RGB(0, 0, 128);
  Canvas cv;
  cv.set_back_color(kBlue);
  cv.resize(5, 4);
  EXPECT_EQ(cv.drawn_pixels(), nullptr) << "nothing drawn yet";
  EXPECT_EQ(cv.pixels(), std::vector<std::uint32_t>(20, kBlue.argb()));
  EXPECT_EQ(cv.pixel(4, 3), kBlue.argb());
  cv.Line(-5, 2, -1, 2, kRed);  // wholly outside: still nothing held
  cv.copy_from(cv, 0, 0, 5, 4, 9, 9);
  EXPECT_EQ(cv.drawn_pixels(), nullptr);
  // The first drawing: every other pixel is still the back colour.
  cv.set_pixel(1, 1, kRed);
  ASSERT_NE(cv.drawn_pixels(), nullptr);
  std::vector<std::uint32_t> expected(20, kBlue.argb());
  expected[6] = kRed.argb();
  EXPECT_EQ(cv.pixels(), expected);
  // Cleared or sized again: all back colour.
  cv.Cls();
  EXPECT_EQ(cv.pixels(), std::vector<std::uint32_t>(20, kBlue.argb()));
  cv.set_pixel(0, 0, kRed);
  cv.resize(3, 3);
  EXPECT_EQ(cv.drawn_pixels(), nullptr);
  EXPECT_EQ(cv.pixel(0, 0), kBlue.argb());
  // Copying from a surface nothing was drawn on copies its back colour.
  Canvas plain;
  plain.set_back_color(kGreen);
  plain.resize(2, 2);
  cv.copy_from(plain, 1, 1, 2, 2, 0, 0);
  EXPECT_EQ(cv.pixel(0, 0), kBlue.argb());
  EXPECT_EQ(cv.pixel(2, 2), kGreen.argb());
}

TEST(ValueTest, NumbersPrintInTheShortestFormThatReadsBack) {
  const struct {
    float v;
    const char* text;
  } cases[] = {{-772.5f, "-772.5"}, {5200.0f, "5200"}, {0.965035f, "0.965035"}, {0.0f, "0"},
               {-120.0f, "-120"},   {8850.0f, "8850"}, {1e10f, "1e+10"},        {4370.25f, "4370.25"}};
  for (const auto& c : cases) {
    EXPECT_EQ(format_float(c.v), c.text);
    EXPECT_EQ(parse_float(c.text), c.v);
  }
  EXPECT_FALSE(parse_float("12abc"));
  EXPECT_FALSE(parse_integer(""));
  EXPECT_FALSE(parse_integer("99999999999999999999"));
}

}  // namespace
}  // namespace qorv

namespace qorv {
namespace {

TEST(MenuTest, AccessKeysComeFromTheLetterAfterTheAmpersand) {
  const struct {
    const char* caption;
    int key;
  } cases[] = {{"&File", 'F'},    {"&exit", 'E'}, {"Help With &Qorv 2000", 'Q'}, {"Fish && &Chips", 'C'}, {"No key", 0},
               {"Trailing &", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(access_key(c.caption), c.key) << c.caption;
}

}  // namespace
}  // namespace qorv
