// Drawing only what changed: changed rectangles merged and clipped, the places a window's
// controls and drawings leave and take, and the check that compares the screen drawn in parts
// with the window drawn whole.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/render.h"
#include "platform/sdl/ttf_text.h"

namespace qorv {
namespace {

TEST(Damage, MergesWhatOverlapsOrTouchesAndKeepsTheRestApart) {
  struct Case {
    const char* what;
    std::vector<Rect> added;
    std::vector<Rect> kept;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"empty rectangles add nothing", {{5, 5, 0, 10}, {5, 5, 10, -1}}, {}},
      {"a ball's old and new places", {{100, 100, 16, 16}, {104, 98, 16, 16}}, {{100, 98, 20, 18}}},
      {"side by side", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
      {"far apart", {{0, 0, 10, 10}, {50, 50, 10, 10}}, {{0, 0, 10, 10}, {50, 50, 10, 10}}},
      {"a merge that reaches a third", {{0, 0, 10, 10}, {30, 0, 10, 10}, {5, 0, 30, 5}}, {{0, 0, 40, 10}}},
      {"inside another", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
  };
  for (const Case& c : cases) {
    Damage d;
    for (const Rect& r : c.added) d.add(r);
    EXPECT_EQ(d.rects(), c.kept) << c.what;
  }
}

TEST(Damage, ManyScatteredChangesBecomeOneRectangleAndClippingDropsWhatIsOutside) {
  Damage d;
  for (int i = 0; i <= static_cast<int>(Damage::kMaxRects); ++i) d.add({i * 20, i * 20, 5, 5});
  EXPECT_EQ(d.rects(), (std::vector<Rect>{{0, 0, static_cast<int>(Damage::kMaxRects) * 20 + 5,
                                           static_cast<int>(Damage::kMaxRects) * 20 + 5}}));
  Damage e;
  e.add({-10, -10, 20, 20});
  e.add({500, 500, 10, 10});
  e.clip({0, 0, 100, 100});
  EXPECT_EQ(e.rects(), (std::vector<Rect>{{0, 0, 10, 10}}));
}

class Board : public Form {
 public:
  Board() : Form("Board") {
    reg(ball, "ball");
    reg(score, "score");
    reg(panel, "panel");
    reg(inner, "inner");
    reg(box, "box");
    reg(game, "game");
    reg(quit, "quit");
  }
  Label ball{*this};
  Label score{*this};
  Frame panel{*this};
  Label inner{*this};
  PictureBox box{*this};
  MenuItem game{*this};
  MenuItem quit{*this};

 protected:
  void create_controls() override {
    BackColor = RGB(0, 0, 64);
    set_client_size(6000, 4500);  // 400 x 300 pixels
    place(ball, 1500, 1500, 240, 240);
    ball.BackColor = kWhite;
    place_label(score, 150, 150, 1500, 300, "Score: 0", kWhite, kBlack, FontSpec{"Verdana", 9.75f, true, false});
    place(panel, 3000, 3000, 1500, 900);
    place(inner, 150, 150, 300, 300);
    inner.container = &panel;
    place(box, 4800, 150, 900, 900);
    box.BorderStyle = 1;
    game.Caption = "&Game";
    quit.Caption = "&Quit";
    quit.parent = &game;
  }
};

class DamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_text_engine(&text_);
    app().set_backend(&backend_);
    backend_.check_damage(true);
    form_.Show();
    app().paint(true);
  }
  void TearDown() override { form_.Close(); }
  std::vector<Rect> damage() { return form_.take_damage().rects(); }
  TtfTextEngine text_;
  HeadlessBackend backend_;
  Board form_;
};

TEST_F(DamageTest, AControlLeavesAndTakesItsPlacesAndNothingElseIsDrawn) {
  EXPECT_FALSE(form_.needs_paint());
  EXPECT_TRUE(damage().empty());
  // Far enough to leave its old place: both places, apart.
  form_.ball.Left = 2400;
  form_.ball.Top = 1800;
  EXPECT_EQ(damage(), (std::vector<Rect>{{100, 100, 16, 16}, {160, 120, 16, 16}}));
  // A tag is never seen, whatever the control (the play field writes its ball's at every frame).
  form_.ball.Tag = "x";
  form_.box.Tag = "x";
  EXPECT_FALSE(form_.needs_paint());
  // Hidden: its place only; shown again: the same.
  form_.ball.Visible = false;
  EXPECT_EQ(damage(), (std::vector<Rect>{{160, 120, 16, 16}}));
  form_.ball.Visible = true;
  EXPECT_EQ(damage(), (std::vector<Rect>{{160, 120, 16, 16}}));
  // A control in a frame stands at the frame's place plus its own.
  form_.inner.Caption = "7";
  EXPECT_EQ(damage(), (std::vector<Rect>{{210, 210, 20, 20}}));
  // Moved out of the window: what is left inside.
  form_.score.Left = -750;
  EXPECT_EQ(damage(), (std::vector<Rect>{{0, 10, 110, 20}}));
}

TEST_F(DamageTest, DrawingsAreDrawnAgainWhereTheyChangedAndAWholeWindowWhenItIsDirty) {
  form_.canvas.Line(300, 300, 1500, 600, kRed);  // pixels 20,20 to 100,40
  EXPECT_TRUE(form_.needs_paint());
  EXPECT_EQ(damage(), (std::vector<Rect>{{20, 20, 81, 21}}));
  // A picture box's drawing, at its place within the window, inside its border.
  form_.box.canvas.set_pixel(0, 0, kRed);
  EXPECT_EQ(damage(), (std::vector<Rect>{{322, 12, 1, 1}}));
  form_.dirty = true;
  form_.ball.Left = 0;
  EXPECT_EQ(damage(), (std::vector<Rect>{{0, 0, 400, 300}}));
  EXPECT_FALSE(form_.needs_paint());
  // The menu bar lies above the client area: a menu item's change draws the whole window.
  form_.game.Caption = "&Play";
  EXPECT_TRUE(form_.dirty);
}

TEST_F(DamageTest, AClosedWindowKeepsNoDrawingAndOpensBlank) {
  form_.canvas.Line(0, 0, 1500, 1500, kRed);
  form_.box.canvas.set_pixel(1, 1, kRed);
  ASSERT_NE(form_.canvas.drawn_pixels(), nullptr);
  form_.Close();
  EXPECT_EQ(form_.canvas.drawn_pixels(), nullptr);
  EXPECT_EQ(form_.box.canvas.drawn_pixels(), nullptr);
  form_.Show();
  EXPECT_EQ(form_.canvas.pixel(10, 10), RGB(0, 0, 64).argb()) << "the window's back colour, not the old line";
  EXPECT_EQ(form_.canvas.width_px(), 400);
}

TEST_F(DamageTest, TheCheckFindsAChangeThatDidNotAskToBeDrawnAgain) {
  // Every ordinary change, drawn in parts, matches the whole window.
  for (int i = 0; i < 20; ++i) {
    form_.ball.Left = static_cast<float>(1500 + i * 45);
    form_.score.Caption = "Score: " + std::to_string(i * 10);
    form_.panel.Visible = i % 3 != 0;
    form_.box.canvas.Line(0, static_cast<float>(i * 30), 600, static_cast<float>(i * 30), kRed);
    app().paint(true);
  }
  EXPECT_GT(backend_.damage_check().part_presents, 15);
  EXPECT_EQ(backend_.damage_check().faults, 0) << backend_.damage_check().first_fault;
  // A caption set without telling its window: the screen keeps the old text.
  form_.score.Caption.init("Score: 990");
  form_.ball.Left = 3000;
  app().paint(true);
  EXPECT_EQ(backend_.damage_check().faults, 1);
  EXPECT_NE(backend_.damage_check().first_fault.find("Board after present"), std::string::npos);
}

TEST_F(DamageTest, APartOrBandsOfTheWindowHoldExactlyTheWholeWindowsPixelsThere) {
  // Everything the renderer draws: a drawing on the window and in a picture box, a frame with a
  // control in it, a label with text, a border, and an open menu hanging over the client area.
  form_.canvas.Line(0, 0, 6000, 4500, kRed);
  form_.box.canvas.Line(0, 0, 900, 300, kGreen);
  form_.open_menu = 0;
  Renderer renderer;
  Raster whole;
  renderer.render(form_, whole);
  const Rect content = whole.bounds();
  ASSERT_EQ(content, (Rect{0, 0, 400, 300 + menu_bar_height(form_)}));
  auto same_as_whole = [&whole](const Raster& r) {
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x)
        if (*r.at(x, y) != *whole.at(x, y)) return "differs at " + std::to_string(x) + "," + std::to_string(y);
    return std::string();
  };
  const struct {
    const char* what;
    Rect part;
  } parts[] = {
      {"the whole content", content},
      {"across the menu bar, the open menu and the client area", {0, 10, 400, 50}},
      {"the frame and the control in it", {195, 215, 110, 70}},
      {"over the right and bottom edges", {350, 280, 100, 100}},
      {"one pixel of the picture box's border", {320, 30, 1, 1}},
      {"wholly outside", {500, 500, 10, 10}},
  };
  Raster part;
  for (const auto& p : parts) {
    renderer.render_part(form_, part, p.part);
    EXPECT_EQ(part.bounds(), intersect(p.part, content)) << p.what;
    EXPECT_EQ(same_as_whole(part), "") << p.what;
  }
  // In bands: every row of the part once, top to bottom, each band as drawn whole.
  Raster band;
  int next_row = 25;
  renderer.render_bands(form_, {5, 25, 390, 100}, band, [&](const Raster& b) {
    EXPECT_EQ(b.y, next_row);
    EXPECT_LE(b.height, Renderer::kBandRows);
    EXPECT_EQ(b.x, 5);
    EXPECT_EQ(b.width, 390);
    EXPECT_EQ(same_as_whole(b), "") << "the band from row " << b.y;
    next_row += b.height;
  });
  EXPECT_EQ(next_row, 125);
}

}  // namespace
}  // namespace qorv
