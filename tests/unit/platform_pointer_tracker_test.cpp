// The pointer position kept from reported motion must be what asking the display would give, at
// every moment the game reads it (after the yield's input, and after moves of its own), and must
// ask the display only where the reports cannot tell.
#include "platform/pointer_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace qorv {
namespace {

// A display as the backend sees it: where the pointer really is, the game's windows, and the
// reports not read yet. Reports follow SDL's on X11: a motion over one of the game's windows
// (positions kept inside the window it leaves), then a leave when the pointer goes out.
class FakeDisplay {
 public:
  static constexpr Rect kScreen{0, 0, 1024, 768};
  explicit FakeDisplay(std::vector<Rect> windows) : windows_(std::move(windows)) {}

  // The player moves the mouse.
  void player_moves(int x, int y) { go(x, y); }
  // The program moves the pointer (kept inside the confinement and the screen).
  void warp(int x, int y) {
    go(x, y);
    tracker.moved();
  }
  void confine(const Rect& r) {
    confine_ = r;
    go(x_, y_);
    tracker.moved();
  }
  void release() { confine_ = kScreen; }
  // The backend's pump: every report is read.
  void pump() {
    for (const Report& r : pending_) {
      if (r.leave) tracker.left();
      else tracker.motion(r.x, r.y);
    }
    pending_.clear();
    tracker.caught_up();
  }
  // GetCursorPos through the tracker; counts the round trips it took.
  void read(int& x, int& y) {
    tracker.position(x, y, [this](int& qx, int& qy) {
      ++asked;
      qx = x_;
      qy = y_;
    });
  }
  int x() const { return x_; }
  int y() const { return y_; }

  PointerTracker tracker;
  int asked = 0;

 private:
  struct Report {
    bool leave;
    int x, y;
  };
  const Rect* window_at(int x, int y) const {
    for (const Rect& w : windows_)
      if (w.contains(x, y)) return &w;
    return nullptr;
  }
  void go(int x, int y) {
    x = std::clamp(x, std::max(kScreen.x, confine_.x), std::min(kScreen.x + kScreen.w, confine_.x + confine_.w) - 1);
    y = std::clamp(y, std::max(kScreen.y, confine_.y), std::min(kScreen.y + kScreen.h, confine_.y + confine_.h) - 1);
    if (x == x_ && y == y_) return;  // the pointer did not move: nothing is reported
    const Rect* from = window_at(x_, y_);
    const Rect* to = window_at(x, y);
    if (from && from != to) {
      pending_.push_back(
          {false, std::clamp(x, from->x, from->x + from->w - 1), std::clamp(y, from->y, from->y + from->h - 1)});
      pending_.push_back({true, 0, 0});
    }
    if (to) pending_.push_back({false, x, y});
    x_ = x;
    y_ = y;
  }
  std::vector<Rect> windows_;
  Rect confine_ = kScreen;
  int x_ = 900, y_ = 700;  // outside every window at the start
  std::deque<Report> pending_;
};

// The play field and, beside it, the game-over dialog.
const Rect kField{220, 180, 584, 405};
const Rect kDialog{804, 180, 200, 150};

enum class Op { PlayerMoves, Warp, Confine, Release, Pump, Read };
struct Step {
  Op op;
  int x = 0, y = 0;
  bool asks = false;  // Read: a round trip to the display is expected
};
struct Case {
  std::string name;
  std::vector<Step> steps;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Step moves(int x, int y) { return {Op::PlayerMoves, x, y}; }
Step warp(int x, int y) { return {Op::Warp, x, y}; }
Step pump() { return {Op::Pump}; }
Step read_asking() { return {Op::Read, 0, 0, true}; }
Step read_from_reports() { return {Op::Read, 0, 0, false}; }

class PointerTrackerTest : public ::testing::TestWithParam<Case> {};

TEST_P(PointerTrackerTest, EveryReadIsWhatTheDisplayWouldSay) {
  FakeDisplay display({kField, kDialog});
  int step = 0;
  for (const Step& s : GetParam().steps) {
    ++step;
    switch (s.op) {
      case Op::PlayerMoves: display.player_moves(s.x, s.y); break;
      case Op::Warp: display.warp(s.x, s.y); break;
      case Op::Confine: display.confine(kField); break;
      case Op::Release: display.release(); break;
      case Op::Pump: display.pump(); break;
      case Op::Read: {
        const int asked_before = display.asked;
        int x = -1, y = -1;
        display.read(x, y);
        EXPECT_EQ(x, display.x()) << "step " << step;
        EXPECT_EQ(y, display.y()) << "step " << step;
        EXPECT_EQ(display.asked - asked_before, s.asks ? 1 : 0) << "step " << step;
        break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PointerTrackerTest,
    ::testing::Values(
        Case{"OverTheFieldReportsAloneAnswer",
             {moves(300, 300), pump(), read_from_reports(), moves(310, 200), pump(), read_from_reports(),
              read_from_reports()}},
        Case{"OutsideTheWindowsTheDisplayIsAskedEachTime",
             {moves(100, 100), pump(), read_asking(), moves(120, 90), pump(), read_asking()}},
        Case{"LeavingThenComingBack",
             {moves(300, 300), pump(), read_from_reports(), moves(20, 300), pump(), read_asking(), moves(400, 250),
              pump(), read_from_reports()}},
        Case{"FromTheFieldStraightIntoTheDialog",
             {moves(700, 200), pump(), read_from_reports(), moves(850, 200), pump(), read_from_reports()}},
        // The paddle sends the pointer to row 300 in the column it had: asked once, until the
        // report of that move has been read.
        Case{"AWarpInsideTheFieldIsAskedUntilReported",
             {moves(400, 560), pump(), read_from_reports(), warp(380, 300), read_asking(), read_asking(), pump(),
              read_from_reports()}},
        Case{"AWarpOutOfTheWindows", {moves(400, 560), pump(), warp(100, 300), read_asking(), pump(), read_asking()}},
        Case{"AWarpFromOutsideIntoTheField",
             {moves(100, 100), pump(), warp(400, 300), read_asking(), pump(), read_from_reports()}},
        Case{"AWarpToWhereThePointerIsReportsNothing",
             {moves(400, 300), pump(), warp(400, 300), read_asking(), pump(), read_from_reports()}},
        Case{"TheReportsOfMovesBeforeAWarpDoNotCount",
             {moves(400, 560), pump(), moves(450, 560), moves(470, 560), warp(380, 300), read_asking(), pump(),
              read_from_reports()}},
        // During a pass the pointer is confined to the field: a pointer outside is pulled in.
        Case{"ConfinementPullsThePointerIn",
             {moves(100, 100),
              pump(),
              {Op::Confine},
              read_asking(),
              pump(),
              read_from_reports(),
              moves(10, 10),
              pump(),
              read_from_reports(),
              {Op::Release},
              moves(10, 10),
              pump(),
              read_asking()}},
        Case{"AWarpOutsideAConfinementStopsAtItsEdge",
             {moves(400, 300),
              pump(),
              {Op::Confine},
              pump(),
              warp(50, 300),
              read_asking(),
              pump(),
              read_from_reports()}}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
}  // namespace qorv
