// When changes reach the screen on a display with a refresh rate: frames on a steady schedule that
// a late wake-up does not push back, what input changes at once between frames (with the
// changes it touches, and never twice within the gap), and input taken while the game sleeps
// between its passes.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_text.h"
#include "platform/text.h"

namespace qorv {
namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kRefresh = 1'000'000'000 / 60;

// A field with a paddle that follows the pointer and a ball the test moves as a pass would.
class Field : public Form {
 public:
  Field() : Form("Field") {
    reg(paddle, "paddle");
    reg(ball, "ball");
    reg(catcher, "catcher");
    catcher.MouseMove = [this](int, int, float x, float) { paddle.Left = x; };
  }
  Label paddle{*this};
  Label ball{*this};
  Label catcher{*this};

 protected:
  void create_controls() override {
    set_client_size(6000, 4500);  // 400 x 300 pixels
    place(paddle, 0, 4200, 900, 150);
    paddle.BackColor = kWhite;
    place(ball, 3000, 1500, 240, 240);
    ball.BackColor = kWhite;
    place(catcher, 0, 0, 6000, 4500);
    catcher.Transparent = true;
  }
};

// A display with a refresh rate, on the virtual clock: records every present, and can be given
// input that arrives while the game sleeps between passes.
class Display : public HeadlessBackend {
 public:
  struct Present {
    std::int64_t at;
    bool whole;
    std::vector<Rect> areas;
  };
  std::int64_t frame_interval_ns() override { return kRefresh; }
  void present(Form& form) override {
    presents.push_back({now_ns(), true, {}});
    HeadlessBackend::present(form);
  }
  void present_areas(Form& form, const std::vector<Rect>& areas) override {
    presents.push_back({now_ns(), false, areas});
    HeadlessBackend::present_areas(form, areas);
  }
  // Input that arrives at a moment of the virtual clock: a pointer moved to x (twips).
  std::deque<std::pair<std::int64_t, float>> arriving;
  Form* target = nullptr;
  bool sleep_until_input(std::int64_t deadline_ns) override {
    if (!arriving.empty() && arriving.front().first < deadline_ns) {
      set_now(std::max(now_ns(), arriving.front().first));
      InputEvent ev;
      ev.kind = InputEvent::Kind::MouseMove;
      ev.form = target;
      ev.x = arriving.front().second;
      ev.y = 1500;
      arriving.pop_front();
      app().post(ev);
      return true;
    }
    sleep_until(deadline_ns);
    return false;
  }
  std::vector<Present> presents;
};

class PresentPacingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_text_engine(&text_);
    app().set_backend(&display_);
    display_.target = &field_;
    field_.Show();
    app().paint(true);
    display_.presents.clear();
  }
  void TearDown() override {
    field_.Close();
    app().set_backend(nullptr);
    set_text_engine(nullptr);
  }
  void at(std::int64_t ns) { display_.set_now(ns); }
  std::int64_t start() { return display_.now_ns(); }
  void move_pointer(float x) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::MouseMove;
    ev.form = &field_;
    ev.x = x;
    ev.y = 1500;
    app().post(ev);
    app().deliver_input();
  }
  static Rect px(const Label& c) {
    return {static_cast<int>(c.Left.get() / 15), static_cast<int>(c.Top.get() / 15),
            static_cast<int>(c.Width.get() / 15), static_cast<int>(c.Height.get() / 15)};
  }
  static bool covers(const std::vector<Rect>& areas, const Rect& r) {
    for (const Rect& a : areas)
      if (intersect(a, r) == r) return true;
    return false;
  }
  static bool touches(const std::vector<Rect>& areas, const Rect& r) {
    for (const Rect& a : areas)
      if (!intersect(a, r).empty()) return true;
    return false;
  }

  TtfTextEngine text_;
  Display display_;
  Field field_;
};

// Frames come once a refresh, on a schedule: a frame drawn 1.2 ms late does not make the next one,
// on time, wait a whole period more. Changes that come between frames wait for the next one.
TEST_F(PresentPacingTest, FramesKeepTheirScheduleAndComeOnceARefresh) {
  const std::int64_t t0 = start() + 100 * kMs;
  const std::vector<std::int64_t> wakes = {0, kRefresh + 1200'000, 2 * kRefresh, 3 * kRefresh + 300'000, 4 * kRefresh};
  int moved = 0;
  for (std::int64_t w : wakes) {
    at(t0 + w);
    field_.ball.Left = field_.ball.Left.get() + 60;
    ++moved;
    app().paint(false);
    // Two more passes of the same frame, a pass apart: their changes wait for the next frame.
    at(t0 + w + App::kPassPeriodNs);
    field_.ball.Left = field_.ball.Left.get() + 60;
    app().paint(false);
  }
  ASSERT_EQ(display_.presents.size(), wakes.size());
  for (std::size_t i = 0; i < wakes.size(); ++i) EXPECT_EQ(display_.presents[i].at, t0 + wakes[i]) << "frame " << i;
}

// A pointer move between frames shows the paddle at once, only where it was and is: the ball,
// moved by a pass meanwhile far from it, waits for its frame. A ball that stands where the paddle
// is drawn goes along, old place and new, so that it never shows twice.
TEST_F(PresentPacingTest, InputShowsAtOnceWithWhatItTouchesAndTheRestWaitsForItsFrame) {
  const std::int64_t t0 = start() + 100 * kMs;
  at(t0);
  field_.ball.Left = 3060;  // a pass's move, far from the paddle
  app().paint(false);       // its frame
  ASSERT_EQ(display_.presents.size(), 1u);

  at(t0 + 5 * kMs);
  field_.ball.Left = 3120;  // the next pass's move, waiting for the next frame
  const Rect paddle_before = px(field_.paddle);
  move_pointer(1500);
  app().paint(false);
  ASSERT_EQ(display_.presents.size(), 2u);
  const Display::Present& shown = display_.presents[1];
  EXPECT_EQ(shown.at, t0 + 5 * kMs);
  EXPECT_FALSE(shown.whole);
  EXPECT_TRUE(covers(shown.areas, paddle_before));
  EXPECT_TRUE(covers(shown.areas, px(field_.paddle)));
  EXPECT_FALSE(touches(shown.areas, px(field_.ball))) << "the ball went before its frame";
  EXPECT_TRUE(field_.needs_paint());

  // The ball's frame, on time.
  at(t0 + kRefresh);
  app().paint(false);
  ASSERT_EQ(display_.presents.size(), 3u);
  EXPECT_TRUE(covers(display_.presents[2].areas, px(field_.ball)));

  // The ball down beside the paddle, moved by a pass: the paddle's move takes it along.
  at(t0 + kRefresh + 5 * kMs);
  field_.ball.Top = 3990;
  field_.ball.Left = 1800;
  const Rect ball_before = {208, 100, 16, 16};  // where the last frame showed it
  move_pointer(1600);
  app().paint(false);
  ASSERT_EQ(display_.presents.size(), 4u);
  EXPECT_TRUE(covers(display_.presents[3].areas, px(field_.ball)));
  EXPECT_TRUE(covers(display_.presents[3].areas, ball_before));
  EXPECT_FALSE(field_.needs_paint());
}

// However fast the pointer reports, one window is presented at most once within the gap: the
// moves in between are shown together when it has passed.
TEST_F(PresentPacingTest, InputIsNeverPresentedTwiceWithinTheGap) {
  const std::int64_t t0 = start() + 100 * kMs;
  at(t0);
  move_pointer(100);
  app().paint(false);
  ASSERT_EQ(display_.presents.size(), 1u);
  at(t0 + 500'000);
  move_pointer(200);
  app().paint(false);
  at(t0 + 1'000'000);
  move_pointer(300);
  app().paint(false);
  EXPECT_EQ(display_.presents.size(), 1u);
  EXPECT_EQ(app().next_deadline(), t0 + App::kInputGapNs);
  at(t0 + App::kInputGapNs);
  app().paint(false);
  ASSERT_EQ(display_.presents.size(), 2u);
  EXPECT_TRUE(covers(display_.presents[1].areas, px(field_.paddle)));
}

// Between two passes the game watches for input: a move that arrives in the sleep is shown at
// once, the sleep goes on to the pass's moment, and frames wait for the pass's yield.
TEST_F(PresentPacingTest, InputArrivingBetweenPassesIsShownBeforeTheNextPass) {
  const std::int64_t t0 = start() + 100 * kMs;
  at(t0);
  field_.ball.Left = 3060;  // a pass's change, for the frame at the next yield
  display_.arriving = {{t0 + 1 * kMs, 700}, {t0 + 1 * kMs + 200'000, 900}, {t0 + 4 * kMs, 1100}};
  app().sleep_serving_input(t0 + App::kPassPeriodNs);
  EXPECT_EQ(display_.now_ns(), t0 + App::kPassPeriodNs);
  // The first move at once; the second within the gap waits for it; the third on its own.
  ASSERT_EQ(display_.presents.size(), 3u);
  EXPECT_EQ(display_.presents[0].at, t0 + 1 * kMs);
  EXPECT_EQ(display_.presents[1].at, t0 + 1 * kMs + App::kInputGapNs);
  EXPECT_EQ(display_.presents[2].at, t0 + 4 * kMs);
  for (const Display::Present& p : display_.presents)
    EXPECT_FALSE(touches(p.areas, px(field_.ball))) << "a frame went before the pass's yield";
  EXPECT_EQ(field_.paddle.Left.get(), 1100);
}

}  // namespace
}  // namespace qorv
