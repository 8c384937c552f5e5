// The bevelled frame on a small window drawn in pixels: exact pixels of the solid band, the
// greys of each style, the outline-only frame and the removal of the framed control's border.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "scores/bevel.h"

namespace qorv {
namespace {

constexpr int kWidthPx = 130, kHeightPx = 50;
// The framed plate covers columns 10 to 109 and rows 10 to 29.
constexpr int kL = 10, kT = 10, kW = 100, kH = 20;

class BevelProbe : public Form {
 public:
  BevelProbe() : Form("BevelProbe") {
    reg(plate, "plate");
    reg(picture, "picture");
    reg(image, "image");
  }
  Label plate{*this};
  PictureBox picture{*this};
  Image image{*this};

 protected:
  void create_controls() override {
    border = BorderKind::None;
    BackColor = kBlack;
    set_client_size(kWidthPx * kTwipsPerPixel, kHeightPx * kTwipsPerPixel);
    plate.Left = kL * kTwipsPerPixel;
    plate.Top = kT * kTwipsPerPixel;
    plate.Width = kW * kTwipsPerPixel;
    plate.Height = kH * kTwipsPerPixel;
    plate.BorderStyle = 1;
    // Far outside the window: nothing of its frame can be drawn.
    picture.Left = 9000;
    picture.Top = 9000;
    picture.Width = 600;
    picture.Height = 300;
    picture.BorderStyle = 1;
  }
};

class BevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app().set_backend(&backend_);
    probe_.Close();
    probe_.Load();
    probe_.canvas.set_scale_mode(kScalePixels);
  }
  void TearDown() override { probe_.Close(); }

  int grey_at(int x, int y) const {
    const std::uint32_t p = probe_.canvas.pixel(x, y);
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    EXPECT_TRUE(r == g && g == b) << "not grey at " << x << "," << y;
    return r;
  }

  HeadlessBackend backend_;
  BevelProbe probe_;
};

// What a ring at offset n looks like on its perimeter: the left column and the top row in the
// first grey, except that the right column takes the top-right corner and the bottom row takes
// the two lower corners.
enum class Side { None, Light, Dark };
Side ring_side(int x, int y, int n) {
  const int left = kL - n, top = kT - n, right = kL + kW + n, bottom = kT + kH + n;
  if (x < left || x > right || y < top || y > bottom) return Side::None;
  if (y == bottom || x == right) return Side::Dark;
  if (x == left || y == top) return Side::Light;
  return Side::None;
}

TEST_F(BevelTest, SolidBandAroundPlateIsPixelExact) {
  DrawBevel(probe_, probe_.plate, 5, 1, 1);
  // Style 1: a raised band (240 light, 128 dark) around a sunken outline (128 light, 240 dark).
  for (int y = 0; y < kHeightPx; ++y) {
    for (int x = 0; x < kWidthPx; ++x) {
      int want = 0;
      for (int n = 6; n >= 1; --n) {
        const Side side = ring_side(x, y, n);
        if (side == Side::None) continue;
        const bool outline = n == 1;
        want = (side == Side::Light) != outline ? 240 : 128;
      }
      ASSERT_EQ(grey_at(x, y), want) << "pixel " << x << "," << y;
    }
  }
  // The example's landmarks, stated directly.
  EXPECT_EQ(grey_at(4, 4), 240);
  EXPECT_EQ(grey_at(4, 35), 240);
  EXPECT_EQ(grey_at(4, 36), 128);
  EXPECT_EQ(grey_at(115, 4), 240);
  EXPECT_EQ(grey_at(116, 4), 128);
  EXPECT_EQ(grey_at(116, 36), 128);
  EXPECT_EQ(grey_at(9, 20), 128);
  EXPECT_EQ(grey_at(50, 9), 128);
  EXPECT_EQ(grey_at(111, 20), 240);
  EXPECT_EQ(grey_at(50, 31), 240);
  EXPECT_EQ(grey_at(110, 20), 0);
  EXPECT_EQ(grey_at(50, 30), 0);
  EXPECT_EQ(grey_at(3, 20), 0);
  EXPECT_EQ(grey_at(117, 36), 0);
  EXPECT_EQ(grey_at(50, 37), 0);
}

struct StyleCase {
  std::string name;
  bool omitted;
  std::int32_t style;
  int band_light, band_dark, edge_light, edge_dark;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class BevelStyleTest : public BevelTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(BevelStyleTest, GreysOfBandAndOutline) {
  const StyleCase& c = GetParam();
  if (c.omitted) {
    DrawBevel(probe_, probe_.plate, 5);
  } else {
    DrawBevel(probe_, probe_.plate, 5, c.style, 1);
  }
  EXPECT_EQ(grey_at(kL - 6, 20), c.band_light);
  EXPECT_EQ(grey_at(50, kT - 6), c.band_light);
  EXPECT_EQ(grey_at(kL + kW + 6, 20), c.band_dark);
  EXPECT_EQ(grey_at(50, kT + kH + 6), c.band_dark);
  EXPECT_EQ(grey_at(kL - 1, 20), c.edge_light);
  EXPECT_EQ(grey_at(50, kT - 1), c.edge_light);
  EXPECT_EQ(grey_at(kL + kW + 1, 20), c.edge_dark);
  EXPECT_EQ(grey_at(50, kT + kH + 1), c.edge_dark);
}

INSTANTIATE_TEST_SUITE_P(Styles, BevelStyleTest,
                         ::testing::Values(StyleCase{"omitted", true, 0, 240, 128, 240, 128},
                                           StyleCase{"raised", false, 0, 240, 128, 240, 128},
                                           StyleCase{"raised_around_sunken", false, 1, 240, 128, 128, 240},
                                           StyleCase{"sunken_around_raised", false, 2, 128, 240, 240, 128},
                                           StyleCase{"sunken", false, 3, 128, 240, 128, 240},
                                           StyleCase{"flat", false, 4, 192, 192, 192, 192},
                                           StyleCase{"above_four_as_three", false, 7, 128, 240, 128, 240}),
                         [](const ::testing::TestParamInfo<StyleCase>& test) { return test.param.name; });

TEST_F(BevelTest, OutlineModeDrawsOnlyOutermostRingAndInnerOutline) {
  for (std::int32_t solid : {0, -1}) {
    probe_.canvas.Cls();
    if (solid == 0) {
      DrawBevel(probe_, probe_.plate, 5, 1);
    } else {
      // Any non-zero value fills the band.
      DrawBevel(probe_, probe_.plate, 5, 1, solid);
    }
    const int between = solid == 0 ? 0 : 240;
    EXPECT_EQ(grey_at(kL - 6, 20), 240) << solid;
    EXPECT_EQ(grey_at(kL + kW + 6, 20), 128) << solid;
    for (int n = 2; n <= 5; ++n) {
      EXPECT_EQ(grey_at(kL - n, 20), between) << "left ring " << n << " solid " << solid;
      EXPECT_EQ(grey_at(50, kT + kH + n), solid == 0 ? 0 : 128) << "bottom ring " << n << " solid " << solid;
    }
    EXPECT_EQ(grey_at(kL - 1, 20), 128) << solid;
    EXPECT_EQ(grey_at(kL + kW + 1, 20), 240) << solid;
  }
}

TEST_F(BevelTest, FramedControlLosesItsBorderEvenWhenNothingCanBeDrawn) {
  ASSERT_EQ(probe_.plate.BorderStyle.get(), 1);
  DrawBevel(probe_, probe_.plate, 5, 1, 1);
  EXPECT_EQ(probe_.plate.BorderStyle.get(), 0);

  const std::vector<std::uint32_t> pixels = probe_.canvas.pixels();
  DrawBevel(probe_, probe_.picture, 5, 1, 1);
  EXPECT_EQ(probe_.picture.BorderStyle.get(), 0);
  EXPECT_EQ(probe_.canvas.pixels(), pixels) << "a frame wholly outside the window draws nothing";

  // A control kind without a border is framed all the same.
  probe_.image.Left = probe_.plate.Left.get();
  probe_.image.Top = probe_.plate.Top.get();
  probe_.image.Width = probe_.plate.Width.get();
  probe_.image.Height = probe_.plate.Height.get();
  probe_.canvas.Cls();
  DrawBevel(probe_, probe_.image, 2, 4, 1);
  EXPECT_EQ(grey_at(kL - 3, 20), 192);
}

}  // namespace
}  // namespace qorv
