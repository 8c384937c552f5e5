// Message boxes of our own: what the flags put in them, the keys that answer them, where they
// stand, how they look, and that input to other windows while one is up is dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

#include "art/picture_provider.h"
#include "platform/app.h"
#include "platform/headless/headless_backend.h"
#include "platform/message_box.h"
#include "platform/render.h"
#include "platform/sdl/ttf_text.h"
#include "platform/system.h"

namespace qorv {
namespace {

// A window with one label that counts its clicks.
class Owner : public Form {
 public:
  Owner() : Form("Owner") {
    reg(button, "button");
    button.Click = [this] { ++clicks; };
  }
  Label button{*this};
  int clicks = 0;

 protected:
  void create_controls() override {
    set_client_size(6000, 4500);
    button.Width = 6000;
    button.Height = 4500;
  }
};

// The player: each time the program waits for input, the next action runs.
class PlayerBackend : public HeadlessBackend {
 public:
  std::deque<std::function<void()>> actions;
  std::vector<std::int64_t> deadlines;  // of every wait, -1 for none
  std::int64_t frame_interval = 0;      // frames as often as a display takes them; 0: at once
  std::int64_t frame_interval_ns() override { return frame_interval; }
  void wait_for_input(std::int64_t deadline_ns) override {
    deadlines.push_back(deadline_ns);
    HeadlessBackend::wait_for_input(deadline_ns);
    if (actions.empty()) {
      ADD_FAILURE() << "the box waited for more input than the test gives";
      key(*app().modal(), 13);  // Enter answers every box
      return;
    }
    auto action = std::move(actions.front());
    actions.pop_front();
    action();
  }
  static void key(Form& form, int code, int shift = 0) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::KeyDown;
    ev.form = &form;
    ev.keycode = code;
    ev.shift = shift;
    app().post(ev);
  }
  static void click(Form& form, float x, float y) {
    for (auto kind : {InputEvent::Kind::MouseDown, InputEvent::Kind::MouseUp}) {
      InputEvent ev;
      ev.kind = kind;
      ev.form = &form;
      ev.x = x;
      ev.y = y;
      ev.button = kLeftButton;
      app().post(ev);
    }
  }
};

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_text_engine(&text_);
    set_picture_provider(&art::picture_provider());
    app().set_backend(&backend_);
    owner_.Show();
  }
  void TearDown() override { owner_.Close(); }
  TtfTextEngine text_;
  PlayerBackend backend_;
  Owner owner_;
};

TEST_F(MessageBoxTest, FlagsChooseIconButtonsAndCloseBox) {
  const struct {
    unsigned flags;
    const char* icon;  // "" for none
    bool yes_no;
  } cases[] = {
      {MB_OK | MB_ICONSTOP, "boxstop", false},
      {MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL, "boxquestion", true},
      {MB_OK | MB_ICONEXCLAMATION, "boxexclamation", false},
      {MB_ICONINFORMATION, "boxinformation", false},
      {MB_OK, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    MessageBoxWindow box(&owner_, "Scores cleared", "Qorv 2000", c.flags);
    box.Load();
    EXPECT_EQ(box.Caption.get(), "Qorv 2000");
    EXPECT_EQ(box.icon_image.Visible.get(), *c.icon != '\0');
    EXPECT_EQ(box.icon_image.Picture.get(), c.icon);
    EXPECT_EQ(box.button1.Caption.get(), c.yes_no ? "Yes" : "OK");
    EXPECT_EQ(box.button2.Visible.get(), c.yes_no);
    EXPECT_EQ(box.has_close_box, !c.yes_no) << "a Yes/No box is left only through its answers";
    EXPECT_EQ(box.owner, &owner_);
    EXPECT_TRUE(box.dialog);
    EXPECT_FALSE(box.min_button || box.max_button);
    // The icon stands left of the text, both clear of the buttons below.
    if (*c.icon) {
      EXPECT_LT(box.icon_image.Left.get(), box.message.Left.get());
    }
    EXPECT_LE(box.message.Top.get() + box.message.Height.get(), box.button1.Top.get());
    box.Close();
  }
}

TEST_F(MessageBoxTest, KeysMoveBetweenButtonsAndAnswer) {
  constexpr int kEnter = 13, kSpace = 32, kTab = 9, kEscape = 27, kLeft = 37, kRight = 39, kDown = 40;
  const struct {
    unsigned flags;
    std::vector<int> keys;  // negative: with Shift
    int result;             // 0: still unanswered
  } cases[] = {
      {MB_YESNO, {kEnter}, IDYES},  // the first button is the default
      {MB_YESNO, {kSpace}, IDYES},
      {MB_YESNO, {kTab, kEnter}, IDNO},
      {MB_YESNO, {kTab, kTab, kEnter}, IDYES},  // Tab goes round
      {MB_YESNO, {-kTab, kEnter}, IDNO},        // Shift+Tab backwards, round as well
      {MB_YESNO, {kRight, kEnter}, IDNO},
      {MB_YESNO, {kDown, kLeft, kEnter}, IDYES},
      {MB_YESNO, {'N'}, IDNO},
      {MB_YESNO, {kTab, 'Y'}, IDYES},
      {MB_YESNO, {kEscape, 'A', kKeyF7}, 0},  // no Cancel button: Escape does nothing
      {MB_OK | MB_ICONSTOP, {kEscape}, IDOK},
      {MB_OK | MB_ICONSTOP, {kTab, kRight, kEnter}, IDOK},
      {MB_OK | MB_ICONSTOP, {'N', 'Y'}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    MessageBoxWindow box(&owner_, "Are you sure you want to clear the scores?", "Qorv 2000", c.flags);
    box.Show();
    for (int k : c.keys) PlayerBackend::key(box, k < 0 ? -k : k, k < 0 ? 1 : 0);
    app().deliver_input();
    EXPECT_EQ(box.result(), c.result);
    box.Close();
  }
}

// A key that only moves the focus frame changes part of the box; when it comes too soon after the
// last frame to be drawn at once, the box must wake to draw it instead of waiting for more input.
TEST_F(MessageBoxTest, AChangeTooSoonToDrawIsDrawnWithoutFurtherInput) {
  constexpr int kTab = 9;
  backend_.deadlines.clear();
  backend_.frame_interval = 1'000'000'000 / 60;
  backend_.actions = {[] { PlayerBackend::key(*app().modal(), kTab); },
                      [] { PlayerBackend::key(*app().modal(), 'N'); }};
  EXPECT_EQ(run_message_box(&owner_, "Are you sure you want to clear the scores?", "Qorv 2000", MB_YESNO), IDNO);
  ASSERT_EQ(backend_.deadlines.size(), 2u);
  EXPECT_EQ(backend_.deadlines[0], -1) << "nothing to draw: the box sleeps until input";
  EXPECT_GE(backend_.deadlines[1], 0) << "the moved focus frame waits for the next input";
  backend_.frame_interval = 0;
}

TEST_F(MessageBoxTest, AClickOnAButtonAnswersAndTheTitleBarCloseIsOK) {
  MessageBoxWindow yes_no(&owner_, "?", "Qorv 2000", MB_YESNO);
  yes_no.Show();
  const Label& no = yes_no.button2;
  PlayerBackend::click(yes_no, no.Left.get() + 30, no.Top.get() + 30);
  app().deliver_input();
  EXPECT_EQ(yes_no.result(), IDNO);
  yes_no.Close();

  MessageBoxWindow ok(&owner_, "Scores cleared", "Qorv 2000", MB_ICONINFORMATION);
  ok.Show();
  InputEvent close;
  close.kind = InputEvent::Kind::Close;
  close.form = &ok;
  app().post(close);
  app().deliver_input();
  EXPECT_FALSE(ok.loaded());
  EXPECT_EQ(ok.result(), IDOK);
}

TEST_F(MessageBoxTest, LongTextWrapsAndTheBoxStandsCentredOnItsOwnerOnTheScreen) {
  const std::string sentence = "Qorv.ini file missing or corrupted. Please restart the game to fix this problem.";
  const std::string text = sentence + " " + sentence;
  for (float owner_left : {3000.0f, 13500.0f}) {  // the second owner reaches past the right edge
    owner_.Left = owner_left;
    owner_.Top = 2000;
    MessageBoxWindow box(&owner_, text, "Qorv 2000", MB_ICONSTOP);
    box.Load();
    std::string shown = box.message.Caption.get();
    EXPECT_GE(std::count(shown.begin(), shown.end(), '\n'), 2) << shown;
    EXPECT_LE(box.message.Width.get(), 361 * kTwipsPerPixel);
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_EQ(shown, text) << "broken between words, nothing lost";
    const float screen_w = HeadlessBackend::kScreenWidth * kTwipsPerPixel;
    if (owner_left + owner_.Width.get() <= screen_w) {
      EXPECT_NEAR(box.Left.get() + box.Width.get() / 2, owner_left + owner_.Width.get() / 2, kTwipsPerPixel);
      EXPECT_NEAR(box.Top.get() + box.Height.get() / 2, 2000 + owner_.Height.get() / 2, kTwipsPerPixel);
    } else {
      EXPECT_EQ(box.Left.get() + box.Width.get(), screen_w) << "kept on the screen";
    }
    box.Close();
  }
}

TEST_F(MessageBoxTest, InputToOtherWindowsWhileTheBoxIsUpIsDroppedNotKept) {
  // A click on the owner made before the box came up but not yet delivered, one made while it is
  // up, then the answer; one more arrives as the box closes.
  PlayerBackend::click(owner_, 100, 100);
  backend_.actions.push_back([this] { PlayerBackend::click(owner_, 100, 100); });
  backend_.actions.push_back([this] {
    PlayerBackend::key(*app().modal(), 'N');
    PlayerBackend::click(owner_, 100, 100);
  });
  int result = 0;
  // The box is raised from a handler, as the game raises it.
  InputEvent up;
  up.kind = InputEvent::Kind::MouseUp;
  up.form = &owner_;
  up.x = up.y = 50;
  up.button = kLeftButton;
  owner_.capture = &owner_.button;
  bool raised = false;
  owner_.button.Click = [&] {
    if (raised) {
      ++owner_.clicks;
      return;
    }
    raised = true;
    result = run_message_box(&owner_, "Are you sure?", "Qorv 2000", MB_YESNO);
  };
  app().dispatch(up);
  EXPECT_EQ(result, IDNO);
  EXPECT_EQ(app().modal(), nullptr);
  app().DoEvents();
  EXPECT_EQ(owner_.clicks, 0) << "a click made while the box was up reached its owner";
  EXPECT_TRUE(backend_.actions.empty());
}

TEST_F(MessageBoxTest, ABoxWithoutAnOwnerBelongsToTheWindowWhoseHandlerAsks) {
  Form* seen = nullptr;
  backend_.actions.push_back([&seen] {
    seen = app().modal()->owner;
    PlayerBackend::key(*app().modal(), 13);
  });
  owner_.button.Click = [] { run_message_box(nullptr, "Please enter you're name!", "Qorv 2000", MB_ICONSTOP); };
  PlayerBackend::click(owner_, 100, 100);
  app().deliver_input();
  EXPECT_EQ(seen, &owner_);
}

TEST_F(MessageBoxTest, TheRenderedBoxShowsItsIconTextAndButtons) {
  MessageBoxWindow box(&owner_, "Please enter you're name!", "Qorv 2000", MB_OK | MB_ICONSTOP);
  box.Show();
  Renderer renderer;
  Raster r;
  renderer.render(box, r);
  ASSERT_EQ(r.width, box.client_width_px());
  auto at = [&r](float x_twips, float y_twips) {
    return r.pixels[static_cast<std::size_t>(y_twips / kTwipsPerPixel) * r.width +
                    static_cast<std::size_t>(x_twips / kTwipsPerPixel)];
  };
  auto count_in = [&r](const Control& c, auto predicate) {
    int n = 0;
    const int x0 = static_cast<int>(c.Left.get() / kTwipsPerPixel), y0 = static_cast<int>(c.Top.get() / kTwipsPerPixel);
    for (int y = y0; y < y0 + static_cast<int>(c.Height.get() / kTwipsPerPixel); ++y)
      for (int x = x0; x < x0 + static_cast<int>(c.Width.get() / kTwipsPerPixel); ++x)
        if (predicate(r.pixels[static_cast<std::size_t>(y) * r.width + x])) ++n;
    return n;
  };
  const auto red = [](std::uint32_t p) { return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 80; };
  const auto ink = [](std::uint32_t p) { return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) < 60; };
  EXPECT_GT(count_in(box.icon_image, red), 300) << "the red stop disc";
  EXPECT_GT(count_in(box.message, ink), 40) << "the text";
  EXPECT_GT(count_in(box.button1, ink), 10) << "OK on the button";
  // The button is raised: light along its top edge, dark along its bottom.
  const Label& ok = box.button1;
  EXPECT_EQ(at(ok.Left.get() + 600, ok.Top.get() + 15) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(at(ok.Left.get() + 600, ok.Top.get() + ok.Height.get() - 1) & 0xFFFFFF, 0x404040u);
  box.Close();
}

}  // namespace
}  // namespace qorv
