// Controls in pixels at fractional display scales: neighbours that abut in twips abut on the
// screen, with neither a seam of the window's background between them nor an overlap, side by
// side, one above the other, and inside a frame that itself stands between pixels.
#include <gtest/gtest.h>

#include <string>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/render.h"
#include "platform/sdl/ttf_text.h"
#include "platform/twips.h"

namespace qorv {
namespace {

constexpr Color kGround = RGB(0, 128, 0);

class Tiles : public Form {
 public:
  Tiles() : Form("Tiles") {
    reg(first, "first");
    reg(beside, "beside");
    reg(below, "below");
    reg(frame, "frame");
    reg(inner_first, "inner_first");
    reg(inner_beside, "inner_beside");
  }
  Label first{*this};
  Label beside{*this};
  Label below{*this};
  Frame frame{*this};
  Label inner_first{*this};
  Label inner_beside{*this};

  // `first` at (left, top), `beside` to its right and `below` under it, each placed at the
  // other's Left + Width or Top + Height as the game places its rows of bricks; the same pair
  // again inside the frame.
  void lay_out(float left, float top, float width, float height) {
    place(first, left, top, width, height);
    place(beside, first.Left.get() + first.Width.get(), top, width + 7, height);
    place(below, left, first.Top.get() + first.Height.get(), width, height + 5);
    place(frame, left + 3000, top, 3 * width, 2 * height);
    place(inner_first, left / 3, top / 5, width, height);
    place(inner_beside, inner_first.Left.get() + inner_first.Width.get(), inner_first.Top.get(), width, height);
  }

 protected:
  void create_controls() override {
    BackColor = kGround;
    set_client_size(7500, 3000);
    frame.BackColor = kGround;
    inner_first.container = &frame;
    inner_beside.container = &frame;
    const Color colours[] = {kRed, RGB(0, 0, 255), kWhite, RGB(255, 255, 0), RGB(255, 0, 255)};
    Label* tiles[] = {&first, &beside, &below, &inner_first, &inner_beside};
    for (int i = 0; i < 5; ++i) tiles[i]->BackColor = colours[i];
  }
};

class ControlRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_text_engine(&text_);
    app().set_backend(&backend_);
  }
  void TearDown() override {
    tiles_.Close();
    set_display_scale(1.0);
  }

  // Where the window's background shows along a row or a column from one pixel to another (the
  // end left out); empty when the tiles cover it all.
  std::string seams_across(const Raster& shot, int x0, int y0, int x1, int y1) {
    std::string seams;
    const int dx = x1 > x0 ? 1 : 0, dy = y1 > y0 ? 1 : 0;
    for (int x = x0, y = y0; x != x1 || y != y1; x += dx, y += dy)
      if (*shot.at(x, y) == kGround.argb()) seams += " " + std::to_string(x) + "," + std::to_string(y);
    return seams;
  }

  TtfTextEngine text_;
  HeadlessBackend backend_;
  Tiles tiles_;
};

TEST_F(ControlRectTest, NeighboursAbutWithNeitherSeamNorOverlapAtFractionalScales) {
  Renderer renderer;
  Raster shot;
  for (const double scale : {1.25, 1.5, 1.75, 7.0 / 3.0}) {
    tiles_.Close();
    set_display_scale(scale);
    tiles_.Show();
    // Places and sizes a little apart from whole pixels, so that their fractions add up in every way.
    for (int k = 0; k < 24; ++k) {
      const float left = 100.0f + 7.0f * static_cast<float>(k), top = 50.0f + 11.0f * static_cast<float>(k);
      const float width = 200.0f + 13.0f * static_cast<float>(k), height = 100.0f + 3.0f * static_cast<float>(k);
      tiles_.lay_out(left, top, width, height);
      const std::string at = "scale " + std::to_string(scale) + ", tiles of " + std::to_string(width) + " x " +
                             std::to_string(height) + " twips at " + std::to_string(left) + "," + std::to_string(top);
      const Rect first = control_rect_px(tiles_.first), beside = control_rect_px(tiles_.beside);
      const Rect below = control_rect_px(tiles_.below);
      const Rect inner_first = control_rect_px(tiles_.inner_first);
      const Rect inner_beside = control_rect_px(tiles_.inner_beside);
      EXPECT_EQ(first.x + first.w, beside.x) << at;
      EXPECT_EQ(first.y + first.h, below.y) << at;
      EXPECT_EQ(inner_first.x + inner_first.w, inner_beside.x) << at;
      renderer.render(tiles_, shot);
      const int mid_y = first.y + first.h / 2, mid_x = first.x + first.w / 2;
      EXPECT_EQ(seams_across(shot, first.x, mid_y, beside.x + beside.w, mid_y), "") << at;
      EXPECT_EQ(seams_across(shot, mid_x, first.y, mid_x, below.y + below.h), "") << at;
      const int inner_y = inner_first.y + inner_first.h / 2;
      EXPECT_EQ(seams_across(shot, inner_first.x, inner_y, inner_beside.x + inner_beside.w, inner_y), "") << at;
    }
  }
}

TEST_F(ControlRectTest, EachEdgeRoundsToTheNearestPixelAndTheSizeFollowsFromTheEdges) {
  set_display_scale(1.5);  // 10 twips to a pixel
  const struct {
    float left, top, width, height;
    Rect px;
  } cases[] = {
      // Whole pixels stay as they are.
      {0, 0, 100, 50, {0, 0, 10, 5}},
      // 0.4 to 1.6 across and 0.6 to 1.8 down, then the other way round.
      {4, 6, 12, 12, {0, 1, 2, 1}},
      {6, 4, 12, 12, {1, 0, 1, 2}},
      // Halves away from zero: 0.5 is 1, 1.5 is 2; -1.5 is -2, -2.5 is -3.
      {5, 15, 10, 10, {1, 2, 1, 1}},
      {-15, -25, 10, 10, {-2, -3, 1, 1}},
      {3, 3, 2, 2, {0, 0, 1, 1}},     // 0.3 to 0.5: a sliver that reaches half a pixel covers it
      {3, 3, 1, 1, {0, 0, 0, 0}},     // 0.3 to 0.4: nothing
      {0, 0, -40, 0, {0, 0, -4, 0}},  // a negative width stays empty
  };
  for (const auto& c : cases)
    EXPECT_EQ(twips_rect_to_px(c.left, c.top, c.width, c.height), c.px)
        << c.left << "," << c.top << " " << c.width << " x " << c.height;
}

}  // namespace
}  // namespace qorv
