// Checks on the built-in pictures: every name with its size, the clear and filled parts the game
// relies on (ball corners, rounded bricks and paddles, the invisible pointer), the colours that
// tell the pictures apart, and that no two pictures are alike.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "art/drawings.h"
#include "art/pictures.h"
#include "art/shapes.h"

namespace qorv::art {
namespace {

// Channels are fractions from 0 to 1, so the limits in the checks below (0.2f, 0.5f and so on) are
// shares of full intensity.
struct Colour {
  float r, g, b;
};

// The top byte of a pixel: 0 is fully clear and 255 fully opaque.
unsigned alpha(std::uint32_t argb) { return argb >> 24; }

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, so 0xFFFF0000 gives {1,
// 0, 0}. Alpha is dropped, so callers that care about transparency must ask alpha() as well.
Colour colour(std::uint32_t argb) {
  return {static_cast<float>(argb >> 16 & 0xFF) / 255.0f, static_cast<float>(argb >> 8 & 0xFF) / 255.0f,
          static_cast<float>(argb & 0xFF) / 255.0f};
}

// A plain average with no weighting for the eye: pure red, green and blue all come out at one
// third.
float brightness(Colour c) { return (c.r + c.g + c.b) / 3.0f; }

// Mean colour of the fully opaque pixels in rows [top, bottom).
Colour mean_colour(const Picture& p, int top, int bottom) {
  Colour sum{0, 0, 0};
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < p.width; ++x) {
      // Clear and half-clear pixels are left out, so cut corners and softened edges do not pull
      // the mean away from the body colour.
      if (alpha(p.at(x, y)) != 255) continue;
      const Colour c = colour(p.at(x, y));
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
      ++n;
    }
  }
  // With no opaque pixel in the rows the count is 0; the conditional below then returns the
  // untouched black sum and never divides.
  const float count = static_cast<float>(n);
  return n == 0 ? sum : Colour{sum.r / count, sum.g / count, sum.b / count};
}

// Gives the tests a reference they can use without a null check. An unknown name throws, which
// googletest reports as a failure of the running test.
const Picture& get(const std::string& name) {
  const Picture* p = find_picture(name);
  if (p == nullptr) throw std::runtime_error("no picture " + name);
  return *p;
}

struct Size {
  const char* name;
  int width;
  int height;
};

// In the order picture_names() gives them.
const Size kSizes[] = {
    {"texture50", 49, 24},   {"texture51", 49, 24},      {"texture52", 49, 24},     {"texture53", 49, 24},
    {"texture54", 49, 24},   {"texture55", 49, 24},      {"texture56", 49, 24},     {"texture57", 49, 24},
    {"texture58", 49, 24},   {"texture59", 49, 24},      {"texture60", 49, 24},     {"texture61", 49, 24},
    {"texture62", 49, 24},   {"paddle", 103, 20},        {"Paddle1", 103, 20},      {"Paddle2", 103, 20},
    {"Paddle3", 103, 20},    {"Paddle4", 103, 20},       {"Paddle5", 103, 20},      {"Paddle6", 103, 20},
    {"1200", 16, 16},        {"1800", 16, 16},           {"2400", 14, 14},          {"3000", 15, 15},
    {"3600", 15, 15},        {"4200", 15, 15},           {"redbrick", 49, 24},      {"yellowbrick", 49, 24},
    {"menupaddle", 103, 20}, {"pointer", 32, 32},        {"icon", 32, 32},          {"boxstop", 32, 32},
    {"boxquestion", 32, 32}, {"boxexclamation", 32, 32}, {"boxinformation", 32, 32}};

// The whole list is compared at once, so a picture added, removed or moved in picture_names()
// needs the same change in kSizes.
TEST(ArtPictures, EveryNameIsListedInOrderWithItsSize) {
  std::vector<std::string> expected;
  for (const Size& s : kSizes) expected.emplace_back(s.name);
  EXPECT_EQ(picture_names(), expected);

  for (const Size& s : kSizes) {
    SCOPED_TRACE(s.name);
    const Picture* p = find_picture(s.name);
    // Has to be an ASSERT: the lines below read through p, and a null pointer would crash the run
    // instead of failing this test.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, s.name);
    EXPECT_EQ(p->width, s.width);
    EXPECT_EQ(p->height, s.height);
    EXPECT_EQ(p->pixels.size(), static_cast<std::size_t>(s.width * s.height));
    // Compares addresses, not contents. The name is passed as a fresh std::string, so the lookup
    // must go by its text and still return the same Picture object.
    EXPECT_EQ(find_picture(std::string(s.name)), p) << "drawn once and shared";
  }
}

// Mean difference of two pictures of one size, alpha and alpha-weighted colour, in 0..1.
float difference(const Picture& a, const Picture& b) {
  // Both pictures must have the same size, since the loops run over a's width and height and read
  // b at the same places.
  float sum = 0.0f;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const float aa = static_cast<float>(alpha(a.at(x, y))) / 255.0f;
      const float ab = static_cast<float>(alpha(b.at(x, y))) / 255.0f;
      const Colour ca = colour(a.at(x, y)), cb = colour(b.at(x, y));
      // Colours are multiplied by their alpha first, so whatever colour is stored under a fully
      // clear pixel counts for nothing. An opaque white pixel against a clear one adds 1 + 1 + 1 +
      // 1 = 4, the most a pixel can add.
      sum += std::abs(aa - ab) + std::abs(ca.r * aa - cb.r * ab) + std::abs(ca.g * aa - cb.g * ab) +
             std::abs(ca.b * aa - cb.b * ab);
    }
  }
  // Four terms of at most 1 for each pixel, hence the 4, which keeps the result within 0..1.
  return sum / static_cast<float>(4 * a.width * a.height);
}

// The desktop's icons are the window icon drawn finer: the 32-pixel one is the window icon
// itself, and each larger one, shrunk to 16 pixels, is closer to the 16-pixel one than that one
// is to itself moved by a pixel (a brick, the ball or the paddle left at its 32-pixel place is not).
TEST(ArtPictures, DesktopIconsAreTheWindowIconAtEverySize) {
  EXPECT_EQ(draw_icon_of_size(32).pixels, get("icon").pixels);
  const Picture small = draw_icon_of_size(16);
  ASSERT_EQ(small.width, 16);
  Picture moved = small;  // the same icon one pixel to the right, for scale
  for (int y = 0; y < 16; ++y) {
    // Reads from small and writes to moved, so no pixel is smeared along the row. Column 0 has no
    // left neighbour and keeps its own pixels.
    for (int x = 15; x > 0; --x) moved.pixels[static_cast<std::size_t>(y) * 16 + x] = small.at(x - 1, y);
  }
  // The yardstick is measured from the drawing itself, so the limit below follows the icon if its
  // design changes.
  const float one_pixel_off = difference(small, moved);
  for (const int size : {32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const Picture icon = draw_icon_of_size(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // Each size in the list is a multiple of 16, so the factor is exact: 48 / 16 = 3 and 256 / 16
    // = 16. A new size must keep to that, or the shrunk icon would no longer match small pixel for
    // pixel.
    const float off = difference(shrink(icon, size / 16), small);
    EXPECT_LT(off, one_pixel_off * 0.75f);  // finer edges differ a little; a misplaced part differs more
  }
}

// Near misses around the real names: numbers just outside the ranges, a cut-off name, other letter
// case, a trailing space and the empty name. Lookup has to be exact, because "paddle" and
// "Paddle1" are both real names while "paddle1" is not.
TEST(ArtPictures, UnknownNamesGiveNothing) {
  for (const char* name : {"", "texture49", "texture63", "texture5", "Texture50", "Paddle0", "Paddle7", "paddle1",
                           "PADDLE1", "600", "1201", "4800", "Pointer", "icon ", "brick"}) {
    EXPECT_EQ(find_picture(name), nullptr) << '"' << name << '"';
  }
}

// Balls with clear corners are round ones; the others must be opaque in all their pixels, not just
// at the corners and centre.
TEST(ArtPictures, BallSkinsHaveClearCornersOrFillTheirSquare) {
  const struct {
    const char* name;
    bool clear_corners;
  } kBalls[] = {{"1200", true}, {"1800", true}, {"2400", true}, {"3000", true}, {"3600", false}, {"4200", false}};
  for (const auto& ball : kBalls) {
    SCOPED_TRACE(ball.name);
    const Picture& p = get(ball.name);
    // One index serves both axes because the ball pictures are square; for "1200", 16 pixels wide,
    // last is 15 and the centre c is 8.
    const int last = p.width - 1;
    const int c = p.width / 2;
    EXPECT_EQ(alpha(p.at(c, c)), 255U);
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
      EXPECT_EQ(alpha(p.at(x, y)), ball.clear_corners ? 0U : 255U) << "corner " << x << "," << y;
    }
    if (!ball.clear_corners) {
      for (std::uint32_t px : p.pixels) ASSERT_EQ(alpha(px), 255U);
    }
  }
}

// Only alpha is checked, so the colour stored in the clear pixels does not matter.
TEST(ArtPictures, PointerIsFullyClear) {
  for (std::uint32_t px : get("pointer").pixels) ASSERT_EQ(alpha(px), 0U);
}

TEST(ArtPictures, BricksAndPaddlesAreRoundedBarsWithAGlossyTop) {
  std::vector<std::string> bars;
  // Builds "texture50" to "texture62", both ends included, to which the named bricks and paddles
  // are added.
  for (int n = 50; n <= 62; ++n) bars.push_back("texture" + std::to_string(n));
  for (const char* name : {"redbrick", "yellowbrick", "paddle", "Paddle1", "Paddle2", "Paddle3", "Paddle4", "Paddle5",
                           "Paddle6", "menupaddle"}) {
    bars.emplace_back(name);
  }
  for (const std::string& name : bars) {
    SCOPED_TRACE(name);
    const Picture& p = get(name);
    const int right = p.width - 1;
    const int bottom = p.height - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
      EXPECT_EQ(alpha(p.at(x, y)), 0U) << "corner " << x << "," << y;
    }
    // Only the corners are cut: the middle row and column reach every edge.
    for (int x = 0; x < p.width; ++x) ASSERT_EQ(alpha(p.at(x, p.height / 2)), 255U) << "x " << x;
    for (int y = 0; y < p.height; ++y) ASSERT_EQ(alpha(p.at(p.width / 2, y)), 255U) << "y " << y;
    // Compares the upper third with the lower third, leaving out the outermost rows. For a brick
    // 24 high these are rows 1 to 7 and 16 to 22; for a paddle 20 high, rows 1 to 5 and 13 to 18.
    EXPECT_GT(brightness(mean_colour(p, 1, p.height / 3)), brightness(mean_colour(p, p.height * 2 / 3, bottom)))
        << "lit along the top";
  }
}

TEST(ArtPictures, ColoursMatchTheirLooks) {
  using Check = std::function<bool(Colour)>;
  // The checks compare channels with each other rather than with exact values, so a shade can be
  // retouched without breaking them. Every comparison is strict, so the black that mean_colour()
  // returns for a picture without opaque pixels fails all of them.
  const struct {
    const char* name;
    const char* look;
    Check check;
  } kLooks[] = {
      {"texture52", "red and yellow fire", [](Colour c) { return c.r > c.g && c.g > c.b; }},
      {"texture53", "dark blue", [](Colour c) { return c.b > c.r + 0.2f && c.b > c.g && brightness(c) < 0.5f; }},
      {"texture56", "mostly white, blue swirl", [](Colour c) { return c.b > c.r && c.r > 0.5f; }},
      {"texture57", "brown", [](Colour c) { return c.r > c.g && c.g > c.b && c.r < 0.8f; }},
      {"texture58", "tan copper", [](Colour c) { return c.r > c.g && c.g > c.b && c.r > 0.7f; }},
      {"texture59", "dark green", [](Colour c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }},
      {"texture60", "crimson", [](Colour c) { return c.r > 2.0f * c.g && c.r > 2.0f * c.b; }},
      {"texture61", "green", [](Colour c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }},
      {"texture62", "yellow", [](Colour c) { return c.r > c.b + 0.3f && c.g > c.b + 0.3f; }},
      {"redbrick", "red", [](Colour c) { return c.r > 2.0f * c.g && c.r > 2.0f * c.b; }},
      {"yellowbrick", "yellow", [](Colour c) { return c.r > c.b + 0.3f && c.g > c.b + 0.3f; }},
      {"Paddle1", "fiery orange", [](Colour c) { return c.r > c.g && c.g > c.b; }},
      {"Paddle4", "blue", [](Colour c) { return c.b > c.r + 0.2f && c.b > c.g; }},
      {"2400", "green", [](Colour c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }},
      {"3000", "yellow", [](Colour c) { return c.r > c.b + 0.3f && c.g > c.b + 0.3f; }},
  };
  for (const auto& look : kLooks) {
    const Picture& p = get(look.name);
    const Colour c = mean_colour(p, 0, p.height);
    EXPECT_TRUE(look.check(c)) << look.name << " should look " << look.look << "; mean " << c.r << " " << c.g << " "
                               << c.b;
  }
}

// Reads single pixels, where the test above takes a mean over the whole picture, so it notices a
// marking that has moved even if the overall colour stays the same. Coordinates are tied to the
// sizes in kSizes: in the 15 by 15 "4200", 7,7 is the middle and 14,14 the last corner.
TEST(ArtPictures, MarkingsSitWhereDescribed) {
  const auto white = [](Colour c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f; };
  const auto red = [](Colour c) { return c.r > 0.5f && c.g < 0.25f && c.b < 0.25f; };
  const auto black = [](Colour c) { return brightness(c) < 0.05f; };
  const struct {
    const char* name;
    int x, y;
    const char* what;
    std::function<bool(Colour)> check;
  } kProbes[] = {
      {"4200", 7, 7, "white diamond in the middle", white},
      {"4200", 0, 0, "red square around it", red},
      {"4200", 14, 14, "red square around it", red},
      {"3600", 0, 0, "black square", black},
      {"3600", 7, 8, "red ball", red},
      {"Paddle5", 51, 1, "white along the top edge", white},
      {"Paddle5", 51, 15, "blue below", [](Colour c) { return c.b > c.r + 0.3f && c.b > c.g + 0.2f; }},
      {"texture59", 24, 12, "light green diamond", [](Colour c) { return c.g > 0.7f && c.g > c.r + 0.2f; }},
      {"texture59", 4, 12, "dark green around it", [](Colour c) { return c.g < 0.5f && c.g > c.r; }},
      {"boxstop", 16, 16, "white cross in the middle", white},
      {"boxstop", 8, 16, "red disc around it", red},
      {"boxinformation", 16, 20, "white stem of the i", white},
      {"boxinformation", 9, 16, "blue disc", [](Colour c) { return c.b > c.r + 0.3f; }},
      {"boxquestion", 16, 24, "white dot of the question mark", white},
      {"boxquestion", 9, 22, "blue disc beside it", [](Colour c) { return c.b > c.r + 0.3f; }},
      {"boxexclamation", 16, 15, "black stroke of the exclamation mark", black},
      {"boxexclamation", 10, 24, "yellow triangle", [](Colour c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.3f; }},
  };
  for (const auto& probe : kProbes) {
    const Colour c = colour(get(probe.name).at(probe.x, probe.y));
    EXPECT_TRUE(probe.check(c)) << probe.name << " at " << probe.x << "," << probe.y << ": " << probe.what;
  }
}

TEST(ArtPictures, NoTwoPicturesAreAlike) {
  const auto& names = picture_names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Starting at i + 1 meets each pair once and never compares a picture with itself; the 35
    // names of kSizes make 595 pairs.
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      const Picture& a = get(names[i]);
      const Picture& b = get(names[j]);
      // Sizes are compared as well as pixels, since two pictures of different shape could hold the
      // same run of pixels.
      EXPECT_FALSE(a.width == b.width && a.height == b.height && a.pixels == b.pixels)
          << names[i] << " and " << names[j];
    }
  }
}

}  // namespace
}  // namespace qorv::art
