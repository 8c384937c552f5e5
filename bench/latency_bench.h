// Measuring a game's paddle: the calibration that finds it and how it follows the pointer, then
// jumps and a sweep, each motion watched until the paddle shows at its new place.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "latency_common.h"
#include "latency_core.h"
#include "latency_screen.h"

namespace latency {

struct Options {
  int shmid = -1;
  Window window = 0;
  int y = 200, x_lo = -1, x_hi = -1;
  int jumps = 0, quiet_min = 50, quiet_max = 300;
  double sweep_seconds = 0;
  int sweep_speed = 2000, sweep_hz = 125;
  bool click = false;
  std::string key;
  int key_presses = 0;
  std::string pad;  // the game's test pad (a FIFO), for pad_presses
  int pad_presses = 0;
  int poll_us = 50, timeout_ms = 250;
  std::string out;
  unsigned seed = 0;
};

// A motion being watched: window columns where the paddle must appear and what they showed before.
struct Watch {
  std::vector<int> columns;
  std::vector<std::uint64_t> before;
  std::int64_t sent = 0;
};

class Bench {
 public:
  Bench(const Options& options, Display* display, Window window, std::function<void(int)> draw)
      : o_(options), display_(display), screen_(options.shmid), draw_(std::move(draw)), random_(options.seed) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) fail("no window " + std::to_string(window));
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &area_.x, &area_.y, &child);
    area_.width = attributes.width;
    area_.height = attributes.height;
    if (area_.x < 0 || area_.y < 0 || area_.x + area_.width > screen_.width() ||
        area_.y + area_.height > screen_.height())
      fail("the window is not wholly on the screen");
    x_lo_ = o_.x_lo >= 0 ? o_.x_lo : 0;
    x_hi_ = o_.x_hi >= 0 ? o_.x_hi : area_.width - 1;
    if (!o_.out.empty()) {
      out_ = std::fopen(o_.out.c_str(), "a");
      if (!out_) fail("cannot write " + o_.out);
    }
    // Pauses between looks at the framebuffer are short: wake up on time, not up to 50 us late.
    prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
  }
  ~Bench() {
    if (out_ != stdout) std::fclose(out_);
  }

  void calibrate();
  int jumps();
  int sweep();
  int key_presses();
  int pad_presses();

 private:
  // A press sent: the kind of sample it gives and the moment it left.
  struct Press {
    const char* kind;
    std::int64_t at;
  };
  // `count` presses towards the room there is, each sent by press(i, right, down=true), watched
  // until the paddle moved, then let go by press(i, right, false); `phase` names them in the
  // bench's processor time.
  int presses(int count, const char* phase, const std::function<Press(int, bool, bool)>& press);
  // How far the paddle goes for one motion of the sweep each way, and where a pass ends at the left.
  struct SweepPace {
    double right_motion = 0, left_motion = 0;
    int end_left = 0;
  };
  // A motion of the sweep being watched.
  struct SweepMotion {
    Watch watch;
    std::int64_t deadline;
    int leg;               // which pass across the field
    bool overdue = false;  // past its time-out, watched on until it shows or never will
  };
  // The sweep's motions in flight, and the counts that say whether the paddle is still seen.
  struct SweepWatch {
    std::vector<SweepMotion> pending;
    int misses = 0;       // motions never shown since the paddle was last seen
    int overdue_run = 0;  // motions past their time-out in a row
  };
  std::optional<SweepPace> sweep_pace(int from, int steps, int step, std::int64_t period);
  bool watch_until(SweepWatch& watch, std::int64_t due);
  void look_at_strips(SweepWatch& watch, std::int64_t now);
  void send_sweep_motion(SweepWatch& watch, int x, int direction, int leg, int old_left, int left);

  void move(int x) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), area_.x + x, area_.y + o_.y, CurrentTime);
    if (draw_) draw_(x);
  }
  // The pointer to x and the moment it leaves for the server.
  std::int64_t send_motion(int x) {
    move(x);
    pointer_ = x;
    const std::int64_t sent = now_ns();
    XFlush(display_);
    return sent;
  }
  void click() {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
  }
  void tap_key_now_and_then() {
    if (o_.key.empty() || now_ns() - last_key_ < 2'000'000'000) return;
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(o_.key.c_str()));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
    last_key_ = now_ns();
  }
  void rest_at(int x, int ms) {
    send_motion(x);
    sleep_ms(ms);
  }
  std::vector<std::uint64_t> window_columns() {
    std::vector<int> all(static_cast<std::size_t>(area_.width));
    for (int x = 0; x < area_.width; ++x) all[static_cast<std::size_t>(x)] = x;
    std::vector<std::uint64_t> hashes;
    hash_columns(screen_, area_, paddle_, all, hashes);
    return hashes;
  }
  // Where the paddle's left edge is now; tries for up to a second while it is not seen.
  std::optional<int> find_paddle() {
    for (int attempt = 0; attempt < 20; ++attempt) {
      if (auto left = latency::locate(window_columns(), paddle_)) return left;
      sleep_ms(50);
    }
    return std::nullopt;
  }
  // Where the paddle's left edge is once it stays put for 200 ms (up to 2 s): on a busy machine a
  // game may still be on its way 300 ms after a motion, and an end of the range taken then would
  // be the wrong one.
  std::optional<int> find_settled_paddle() {
    auto last = find_paddle();
    for (int attempt = 0; last && attempt < 10; ++attempt) {
      sleep_ms(200);
      const auto now = find_paddle();
      if (now == last) return now;
      last = now;
    }
    return last;
  }
  // The paddle's left edge for pointer column x, and back.
  int paddle_at(int x) const { return static_cast<int>(std::lround(slope_ * x + offset_)); }
  int pointer_for(int left) const {
    return std::clamp(static_cast<int>(std::lround((left - offset_) / slope_)), x_lo_, x_hi_);
  }
  void anchor(int x, int left) { offset_ = left - slope_ * x; }
  Watch watch_columns(std::vector<int> columns) {
    Watch w;
    columns.erase(std::remove_if(columns.begin(), columns.end(), [&](int c) { return c < 0 || c >= area_.width; }),
                  columns.end());
    w.columns = std::move(columns);
    hash_columns(screen_, area_, paddle_, w.columns, w.before);
    return w;
  }
  // The paddle shows in at least three quarters of the watched columns, which changed.
  bool shows(const Watch& w) {
    hash_columns(screen_, area_, paddle_, w.columns, scratch_);
    std::size_t count = 0;
    for (std::size_t k = 0; k < w.columns.size(); ++k)
      count += scratch_[k] != w.before[k] && paddle_.is_paddle_column(scratch_[k]);
    return 4 * count >= 3 * w.columns.size();
  }
  bool already_shows(const Watch& w) const {
    std::size_t count = 0;
    for (std::uint64_t h : w.before) count += paddle_.is_paddle_column(h);
    return 4 * count >= w.before.size();
  }
  void record(const char* kind, std::int64_t ns) { std::fprintf(out_, "%s %lld\n", kind, static_cast<long long>(ns)); }
  void note(const char* kind, const char* what) { std::fprintf(out_, "%s %s\n", kind, what); }
  // How long after its motion a place not yet shown counts as never shown: well past the time-out,
  // so that "late" and "never" tell a slow frame from a lost motion.
  std::int64_t never_shown_ns() const { return std::max<std::int64_t>(2'000'000'000, 4LL * o_.timeout_ms * 1'000'000); }
  void note_never(const char* kind, int count) {
    for (int k = 0; k < count; ++k) note(kind, "never");
  }
  // The pause between two looks grows with the time the oldest motion in flight has waited:
  // --poll-us at first, a tenth of the wait later, at most 500 us. A sample is then seen at most
  // about 10 % late (plus the wake-up, about 50 us here), and a slow game does not keep the bench
  // waking up 20,000 times a second on a core the game needs: on this kind of machine (a virtual
  // one) every wake-up costs the bench about 20 us of processor time.
  void pause_between_polls(std::int64_t sent, std::int64_t deadline) {
    const std::int64_t now = now_ns();
    const std::int64_t pause = std::clamp<std::int64_t>((now - sent) / 10, o_.poll_us * 1000LL, 500'000);
    sleep_until_ns(std::min(deadline, now + pause));
  }

  const Options& o_;
  Display* display_;
  Screen screen_;
  std::function<void(int)> draw_;
  std::mt19937 random_;
  Area area_;
  int x_lo_ = 0, x_hi_ = 0;
  FILE* out_ = stdout;
  Paddle paddle_;
  double slope_ = 1, offset_ = 0;
  int left_limit_ = 0, right_limit_ = 0;  // where the paddle's left edge can go
  int pointer_ = 0;
  std::int64_t last_key_ = 0;
  std::vector<std::uint64_t> scratch_;
};

}  // namespace latency
