// The play statistics watch the pass pacer: every pass counted, a stall counted as an overrun and
// late by all of it, the time inside ticks and the frames presented during play, whose cost is
// told apart from that of the frames of a menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/session_stats.h"

namespace qorv {
namespace {

class Plain : public Form {
 public:
  Plain() : Form("Plain") {}

 protected:
  void create_controls() override { set_client_size(300, 300); }
};

std::string field(const std::string& line, const std::string& name) {
  const std::string key = " " + name + "=";
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return "(missing)";
  const std::size_t from = at + key.size();
  return line.substr(from, line.find_first_of(" \n", from) - from);
}

TEST(SessionStatsTest, CountsPassesStallsPlayTimeAndFramesFromThePacer) {
  HeadlessBackend backend;
  app().set_backend(&backend);
  Plain window;
  auto stats = std::make_unique<SessionStats>();
  app().set_observer(stats.get());
  window.Show();
  {
    PassPacer pacer;
    for (int i = 0; i < 10; ++i) pacer.next();  // on time: the virtual clock wakes at each moment
    // A stall of 100 ms, more than twenty periods: the schedule starts afresh after it.
    backend.set_now(backend.now_ns() + 100'000'000);
    pacer.next();
    window.Caption = "changed";
    app().paint(true);  // a frame during play
    pacer.next();
  }
  app().paint(true);  // nothing changed since: no frame
  window.Close();
  app().set_observer(nullptr);
  app().set_backend(nullptr);
  ::testing::internal::CaptureStderr();
  stats.reset();
  const std::string line = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(field(line, "passes"), "12") << line;
  EXPECT_EQ(field(line, "overruns"), "1") << line;
  // The stalled pass was due one period after the one before: late by the stall less a period.
  const long long late_us = (100'000'000 - App::kPassPeriodNs) / 1000;
  EXPECT_EQ(field(line, "late_max_us"), std::to_string(late_us)) << line;
  EXPECT_EQ(field(line, "late_p50_us"), "10") << line;  // the on-time passes: the first 10 us step
  // Ten periods and the stall: the pass after the stall ran one period after it.
  EXPECT_EQ(field(line, "play_s"), "0.142") << line;
  EXPECT_EQ(field(line, "presents"), "1") << line;
  EXPECT_EQ(field(line, "play_presents"), "1") << line;
  EXPECT_EQ(field(line, "first_frame_form"), "Plain") << line;
}

// A present that takes the virtual clock on by a set time: a frame's cost without a real screen.
class TimedPresents : public HeadlessBackend {
 public:
  std::int64_t present_ns = 0;
  void present(Form& form) override {
    set_now(now_ns() + present_ns);
    HeadlessBackend::present(form);
  }
  void present_areas(Form& form, const std::vector<Rect>& areas) override {
    set_now(now_ns() + present_ns);
    HeadlessBackend::present_areas(form, areas);
  }
};

TEST(SessionStatsTest, APlayFramesCostLeavesOutTheFramesOutsidePlay) {
  TimedPresents backend;
  app().set_backend(&backend);
  Plain window;
  auto stats = std::make_unique<SessionStats>();
  app().set_observer(stats.get());
  window.Show();
  backend.present_ns = 900'000;
  app().paint(true);  // the window's first frame, in the menu
  {
    PassPacer pacer;
    pacer.next();
    backend.present_ns = 100'000;
    window.Caption = "changed";
    app().paint(true);  // a frame during play
    pacer.next();
  }
  window.Close();
  app().set_observer(nullptr);
  app().set_backend(nullptr);
  ::testing::internal::CaptureStderr();
  stats.reset();
  const std::string line = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(field(line, "presents"), "2") << line;
  EXPECT_EQ(field(line, "present_avg_us"), "500") << line;
  EXPECT_EQ(field(line, "play_presents"), "1") << line;
  EXPECT_EQ(field(line, "play_present_avg_us"), "100") << line;
  EXPECT_NE(field(line, "play_present_cpu_avg_us"), "(missing)") << line;
}

}  // namespace
}  // namespace qorv
