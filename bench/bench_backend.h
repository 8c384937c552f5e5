// A backend for benchmarks: a virtual clock that jumps to every deadline, no screen and no
// recording, so that what is timed is the game and the platform layer, not the operating system.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/backend.h"

namespace qorv::bench {

class BenchBackend : public Backend {
 public:
  explicit BenchBackend(std::string folder) : folder_(std::move(folder)) {}

  // Runs at the start of every pass of a game tick, before its yield.
  std::function<void()> on_pass;

  std::int64_t now_ns() override { return now_; }
  void wait_for_input(std::int64_t deadline_ns) override { advance(deadline_ns); }
  void pump() override {}
  void sleep_until(std::int64_t deadline_ns) override { advance(deadline_ns); }
  void pass_started() override {
    if (on_pass) on_pass();
  }
  void advance(std::int64_t deadline_ns) {
    if (deadline_ns > now_) now_ = deadline_ns;
  }

  void show_window(Form&) override {}
  void hide_window(Form&) override {}
  void destroy_window(Form&) override {}
  void window_changed(Form&) override {}
  void present(Form&) override {}
  void set_topmost(Form&, bool) override {}
  void text_input(bool) override {}

  void clip_cursor(int, int, int, int) override {}
  void set_cursor_pos(int x, int y) override {
    cursor_x_ = x;
    cursor_y_ = y;
  }
  void get_cursor_pos(int& x, int& y) override {
    x = cursor_x_;
    y = cursor_y_;
  }
  int message_box(Form*, const std::string&, const std::string&, unsigned flags) override {
    return (flags & 0xF) == 0x4 ? 7 : 1;
  }
  int screen_width_px() override { return 1024; }
  int screen_height_px() override { return 768; }
  std::string program_folder() override { return folder_; }

 private:
  std::string folder_;
  std::int64_t now_ = 0;
  int cursor_x_ = 512, cursor_y_ = 384;
};

}  // namespace qorv::bench
