// The window model: loading on reference, closing with QueryUnload, creation values, mouse
// routing by stacking order, disabled windows, timers that are never re-entered, and the yield.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_text.h"

namespace qorv {
namespace {

class Probe : public Form {
 public:
  Probe() : Form("Probe") {
    reg(shape, "shape");
    reg(child, "child");
    reg(panel, "panel");
    reg(hidden, "hidden");
    reg(label, "label");
    reg(timer, "timer");
    auto record = [this](const char* who) {
      return [this, who](int button, int, float x, float y) {
        log += std::string(who) + ":" + std::to_string(button) + "@" + format_float(x) + "," + format_float(y) + ";";
      };
    };
    child.MouseDown = record("child");
    panel.MouseDown = record("panel");
    hidden.MouseDown = record("hidden");
    label.MouseDown = record("label");
    timer.Tick = [this] {
      ++ticks;
      ++depth;
      max_depth = std::max(max_depth, depth);
      if (on_tick) on_tick();
      --depth;
    };
  }
  void Form_Load() override {
    ++loads;
    if (on_load) on_load();
  }
  void Form_QueryUnload(int& cancel, int) override {
    log += "query;";
    cancel = refuse ? 1 : 0;
  }
  void Form_Unload(int&) override { log += "unload;"; }
  void Form_MouseMove(int, int, float x, float y) override {
    log += "form@" + format_float(x) + "," + format_float(y) + ";";
  }
  void Form_KeyDown(int& keycode, int) override { log += "key" + std::to_string(keycode) + ";"; }

  Shape shape{*this};
  Label child{*this};
  Frame panel{*this};
  Image hidden{*this};
  Label label{*this};
  Timer timer{*this};
  int loads = 0, ticks = 0, depth = 0, max_depth = 0;
  bool refuse = false;
  std::string log;
  std::function<void()> on_load, on_tick;

 protected:
  void create_controls() override {
    Caption = "Probe";
    KeyPreview = true;
    set_client_size(3000, 3000);
    auto place = [](Control& c, float l, float t, float w, float h) {
      c.Left = l;
      c.Top = t;
      c.Width = w;
      c.Height = h;
    };
    place(shape, 0, 0, 3000, 3000);  // in front of everything, but takes no mouse input
    place(panel, 600, 600, 1200, 1200);
    place(child, 300, 300, 300, 300);  // inside the panel: at 900, 900 in the window
    child.container = &panel;
    place(hidden, 0, 0, 3000, 3000);
    hidden.Visible = false;
    place(label, 0, 0, 2400, 2400);  // behind the panel
    label.Caption = "created";
    timer.Interval = 10;
    timer.Enabled = true;
  }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_text_engine(&text_);
    app().set_backend(&backend_);
  }
  void mouse(InputEvent::Kind kind, float x, float y, int button = kLeftButton) {
    InputEvent ev;
    ev.kind = kind;
    ev.form = &form_;
    ev.x = x;
    ev.y = y;
    ev.button = button;
    app().post(ev);
  }
  TtfTextEngine text_;
  HeadlessBackend backend_;
  Probe form_;
};

TEST_F(WindowTest, LoadRunsOnceAndALoadingWindowCountsAsLoaded) {
  int seen_during_load = -1;
  form_.on_load = [this, &seen_during_load] {
    form_.Load();  // a reference from inside Load does not load again
    seen_during_load = form_.loaded() ? 1 : 0;
  };
  form_.Show();
  form_.Load();
  form_.Show();
  EXPECT_EQ(form_.loads, 1);
  EXPECT_EQ(seen_during_load, 1);
  EXPECT_TRUE(form_.Visible.get());
}

TEST_F(WindowTest, CloseAsksFirstThenDiscardsControlsToTheirCreationValues) {
  form_.Show();
  form_.label.Caption = "changed";
  form_.refuse = true;
  form_.Close();
  EXPECT_TRUE(form_.loaded());
  form_.refuse = false;
  form_.Close();
  EXPECT_FALSE(form_.loaded());
  EXPECT_EQ(form_.log, "query;query;unload;");
  form_.Close();  // not loaded: nothing happens
  EXPECT_EQ(form_.log, "query;query;unload;");
  form_.Load();
  EXPECT_EQ(form_.label.Caption.get(), "created");
  EXPECT_EQ(form_.loads, 2);
}

TEST_F(WindowTest, MouseGoesToTheFrontMostShownControlThatTakesInput) {
  form_.Show();
  const struct {
    float x, y;
    const char* expected;
  } cases[] = {
      {950, 950, "child:1@50,50;"},    // a frame's own control stands in front of the frame
      {700, 700, "panel:1@100,100;"},  // the frame, not the label behind it
      {100, 100, "label:1@100,100;"},  // the shape and the hidden image take nothing
      {2700, 2700, ""},                // background: no MouseDown handler on the window
  };
  for (const auto& c : cases) {
    form_.log.clear();
    mouse(InputEvent::Kind::MouseDown, c.x, c.y);
    mouse(InputEvent::Kind::MouseUp, c.x, c.y);
    app().DoEvents();
    EXPECT_EQ(form_.log, c.expected) << c.x << "," << c.y;
  }
  form_.log.clear();
  mouse(InputEvent::Kind::MouseMove, 2700, 2600);
  app().DoEvents();
  EXPECT_EQ(form_.log, "form@2700,2600;");
}

TEST_F(WindowTest, ADisabledWindowIgnoresMouseAndKeys) {
  form_.Show();
  form_.Enabled = false;
  mouse(InputEvent::Kind::MouseDown, 100, 100);
  mouse(InputEvent::Kind::MouseMove, 2700, 2700);
  InputEvent key;
  key.kind = InputEvent::Kind::KeyDown;
  key.form = &form_;
  key.keycode = kKeyF7;
  app().post(key);
  app().DoEvents();
  EXPECT_EQ(form_.log, "");
  form_.Enabled = true;
  app().post(key);
  app().DoEvents();
  EXPECT_EQ(form_.log, "key118;");
}

TEST_F(WindowTest, TheYieldDeliversWhatIsPendingAndLeavesLaterEventsForTheNextYield) {
  form_.Show();
  form_.label.MouseDown = [this](int, int, float, float) {
    form_.log += "label;";
    InputEvent key;  // caused now, delivered at the next yield
    key.kind = InputEvent::Kind::KeyDown;
    key.form = &form_;
    key.keycode = kKeyEscape;
    app().post(key);
  };
  mouse(InputEvent::Kind::MouseDown, 100, 100);
  EXPECT_EQ(form_.log, "");
  app().DoEvents();
  EXPECT_EQ(form_.log, "label;");
  app().DoEvents();
  EXPECT_EQ(form_.log, "label;key27;");
}

TEST_F(WindowTest, ATimerIsNeverDeliveredAgainWhileItsHandlerRuns) {
  form_.Show();
  // The handler yields while time passes, as the game tick does.
  int rounds = 0;
  form_.on_tick = [this, &rounds] {
    if (rounds++ > 0) return;
    for (int i = 0; i < 20; ++i) {
      backend_.set_now(backend_.now_ns() + 10'000'000);
      app().DoEvents();
    }
  };
  backend_.set_now(10'000'000);
  app().DoEvents();
  EXPECT_EQ(form_.ticks, 1);
  EXPECT_EQ(form_.max_depth, 1);
  backend_.set_now(backend_.now_ns() + 10'000'000);
  app().DoEvents();
  EXPECT_EQ(form_.ticks, 2);
}

TEST_F(WindowTest, DrawingOnTheWindowAsksForARepaint) {
  form_.Show();
  app().paint(true);
  ASSERT_FALSE(form_.needs_paint());
  form_.canvas.Line(0, 0, 300, 300, kRed);
  EXPECT_TRUE(form_.needs_paint());
  app().paint(true);
  form_.canvas.Line(0, 0, 0, 0, kRed);  // draws nothing, but is still a drawing call
  EXPECT_TRUE(form_.needs_paint());
  app().paint(true);
  Canvas other;
  other.resize(10, 10);
  form_.canvas.copy_from(other, 5000, 5000, 10, 10, 0, 0);  // wholly outside: nothing changes
  EXPECT_FALSE(form_.needs_paint());
  form_.canvas.copy_from(other, 0, 0, 10, 10, 0, 0);
  EXPECT_TRUE(form_.needs_paint());
  // Only the copied block is drawn again, not the window.
  const Damage damage = form_.take_damage();
  ASSERT_EQ(damage.rects().size(), 1u);
  EXPECT_EQ(damage.rects()[0], (Rect{0, 0, 10, 10}));
}

TEST_F(WindowTest, TimersFireOnTheirIntervalButNeverFasterThanThePassRate) {
  form_.Show();
  form_.timer.Interval = 1;  // asks for 1 ms; the pass rate caps it
  const std::int64_t start = backend_.now_ns();
  while (backend_.now_ns() < start + 1'000'000'000) {
    backend_.set_now(app().next_deadline());
    app().DoEvents();
  }
  EXPECT_NEAR(form_.ticks, App::kPassesPerSecond, 1);
}

// A real display runs the passes of one frame on one wake-up, where a timer that does not run the
// passes fires once; between ticks such a timer keeps that rate, so that it does not wake the
// program at every pass.
class WakeUpBackend : public HeadlessBackend {
 public:
  explicit WakeUpBackend(int per_wake) : per_wake_(per_wake) {}
  int passes_per_wake() const override { return per_wake_; }

 private:
  int per_wake_;
};

TEST(TimerPeriodFloorTest, ShortTimersFireOnceAWakeUpOfPassesButNotTheOneThatPacesPasses) {
  TtfTextEngine text;
  set_text_engine(&text);
  const struct {
    int per_wake;
    bool paces_passes;
    int interval_ms;
    int per_second;
  } cases[] = {
      {1, false, 1, App::kPassesPerSecond},  // a wake-up every pass (headless): the pass rate caps it
      {4, false, 1, 64},                     // a 60 Hz screen: once a frame, a millisecond early
      {4, true, 1, App::kPassesPerSecond},   // the game tick keeps the pass rate
      {4, false, 50, 20},                    // a longer interval is its own
  };
  for (const auto& c : cases) {
    WakeUpBackend backend(c.per_wake);
    app().set_backend(&backend);
    {
      Probe form;
      form.timer.paces_passes = c.paces_passes;
      form.Show();
      form.timer.Interval = c.interval_ms;
      form.ticks = 0;
      const std::int64_t start = backend.now_ns();
      while (backend.now_ns() < start + 1'000'000'000) {
        backend.set_now(app().next_deadline());
        app().DoEvents();
      }
      EXPECT_NEAR(form.ticks, c.per_second, 1)
          << c.per_wake << " passes a wake-up, paces passes " << c.paces_passes << ", " << c.interval_ms << " ms";
    }
    app().set_backend(nullptr);
  }
}

}  // namespace
}  // namespace qorv
