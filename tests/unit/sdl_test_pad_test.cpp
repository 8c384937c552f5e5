// The test pad: lines written to a FIFO press a virtual game controller, which the game hears
// through SDL's game-controller layer as it hears a real pad; without the variable there is no
// pad at all.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_test_pad.h"
#include "support/pad_window.h"

namespace qorv {
namespace {

TEST(TestPadCommandTest, ReadsButtonsAxesAndUnplugAndNothingElse) {
  using Kind = TestPadCommand::Kind;
  struct Case {
    const char* line;
    bool valid;
    Kind kind;
    int control, value;
  } cases[] = {
      {"button a down", true, Kind::Button, SDL_CONTROLLER_BUTTON_A, 1},
      {"button dpright up", true, Kind::Button, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0},
      {"  button   start down \r", true, Kind::Button, SDL_CONTROLLER_BUTTON_START, 1},
      {"axis leftx -32768", true, Kind::Axis, SDL_CONTROLLER_AXIS_LEFTX, -32768},
      {"axis leftx 32767", true, Kind::Axis, SDL_CONTROLLER_AXIS_LEFTX, 32767},
      {"unplug", true, Kind::Unplug, 0, 0},
      {"", false, Kind::Unplug, 0, 0},
      {"button a", false, Kind::Unplug, 0, 0},
      {"button a pressed", false, Kind::Unplug, 0, 0},
      {"button kazoo down", false, Kind::Unplug, 0, 0},
      {"axis leftx 32768", false, Kind::Unplug, 0, 0},
      {"axis leftx -32769", false, Kind::Unplug, 0, 0},
      {"axis leftx 12x", false, Kind::Unplug, 0, 0},
      {"axis sideways 10", false, Kind::Unplug, 0, 0},
      {"unplug now", false, Kind::Unplug, 0, 0},
      {"key space down", false, Kind::Unplug, 0, 0},
  };
  for (const Case& c : cases) {
    const auto command = parse_test_pad_command(c.line);
    ASSERT_EQ(command.has_value(), c.valid) << '"' << c.line << '"';
    if (!c.valid) continue;
    EXPECT_EQ(command->kind, c.kind) << c.line;
    EXPECT_EQ(command->control, c.control) << c.line;
    EXPECT_EQ(command->value, c.value) << c.line;
  }
}

class TestPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("qorv-test-pad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    fifo_path_ = (folder_ / "pad").string();
    app().set_backend(&backend_);
    form_.Show();
  }
  void TearDown() override {
    if (writer_ >= 0) ::close(writer_);
    pads_.stop();
    ::unsetenv("QORV2000_TEST_PAD");
    form_.Close();
    app().set_backend(nullptr);
    std::filesystem::remove_all(folder_);
  }
  void start_with_fifo() {
    ASSERT_EQ(::mkfifo(fifo_path_.c_str(), 0600), 0);
    ::setenv("QORV2000_TEST_PAD", fifo_path_.c_str(), 1);
    pads_.start();
    // The game holds the FIFO open: a writer's open does not wait.
    writer_ = ::open(fifo_path_.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer_, 0) << "the game did not open the FIFO";
  }
  void write(const std::string& lines) {
    ASSERT_EQ(::write(writer_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }
  // What SDL has to say goes through the pads as the backend hands it on, then the yield.
  void take_events() {
    SDL_PumpEvents();
    pads_.pumped();
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) pads_.handle(e, &form_);
    app().deliver_input();
  }
  // The pad's reader is a thread of its own: events are taken until the window has heard `log`
  // (or ten seconds have gone, for a loaded machine).
  void expect_log(const std::string& log) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (form_.log.size() < log.size() && std::chrono::steady_clock::now() < deadline) {
      take_events();
      std::this_thread::yield();
    }
    EXPECT_EQ(form_.log, log);
    form_.log.clear();
  }

  HeadlessBackend backend_;
  PadWindow form_;
  SdlGamepads pads_;
  std::filesystem::path folder_;
  std::string fifo_path_;
  int writer_ = -1;
};

std::string pressed(int key) { return "down" + std::to_string(key) + ";up" + std::to_string(key) + ";"; }

TEST_F(TestPadTest, LinesPressThePadAndUnplugPullsItOut) {
  start_with_fifo();
  take_events();
  EXPECT_TRUE(pads_.any()) << "the pad was not plugged in";
  // A press and its release written at once both reach the window, in order, as do presses of
  // several buttons; what is not a command presses nothing.
  write("button dpright down\nbutton dpright up\nnonsense\nbutton a down\nbutton start down\n");
  write("button a up\nbutton start up\nbutton y down\nbutton y up\n");
  const std::string space = std::to_string(kKeySpace), p = std::to_string('P');
  expect_log(pressed(kKeyRight) + "down" + space + ";down" + p + ";up" + space + ";up" + p + ";");
  // A line may come in pieces.
  write("button b do");
  take_events();
  write("wn\nbutton b up\n");
  expect_log(pressed(kKeyEscape));
  write("axis leftx 32767\n");
  expect_log("stick1.00;");
  // SDL puts the stick back to its centre as the pad goes, then says it has gone.
  write("unplug\nbutton a down\n");
  expect_log("stick0.00;lost;");
  EXPECT_FALSE(pads_.any());
}

TEST_F(TestPadTest, NoPadWithoutTheVariableOrWithoutAFifo) {
  struct Case {
    const char* what;
    bool set;
    bool make_file;
  } cases[] = {{"unset", false, false}, {"a plain file", true, true}, {"nothing there", true, false}};
  for (const Case& c : cases) {
    std::filesystem::remove(fifo_path_);
    if (c.make_file) std::fclose(std::fopen(fifo_path_.c_str(), "w"));
    if (c.set) ::setenv("QORV2000_TEST_PAD", fifo_path_.c_str(), 1);
    else ::unsetenv("QORV2000_TEST_PAD");
    pads_.start();
    take_events();
    EXPECT_FALSE(pads_.any()) << c.what;
    EXPECT_EQ(SDL_NumJoysticks(), 0) << c.what;
    pads_.stop();
  }
}

}  // namespace
}  // namespace qorv
