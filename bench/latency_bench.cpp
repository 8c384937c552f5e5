// The calibration, the jumps and the sweep.
#include "latency_bench.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>

namespace latency {

// Three still pictures with the pointer at a fifth, half and four fifths of its range give the
// paddle's look, its rows and how far it moves for a pointer column. The ends of the range then
// give how far it can go: a game that moves the paddle by the pointer's relative motion stops it at
// the wall, and from there on the place follows the pointer again.
void Bench::calibrate() {
  rest_at(x_hi_, 250);
  rest_at(x_lo_, 250);
  const int span = x_hi_ - x_lo_;
  const int xa = x_lo_ + span / 5, xb = x_lo_ + span / 2, xc = x_hi_ - span / 5;
  rest_at(xa, 300);
  const Image a = grab(screen_, area_);
  rest_at(xb, 300);
  const Image b = grab(screen_, area_);
  rest_at(xc, 300);
  const Image c = grab(screen_, area_);
  if (const char* prefix = std::getenv("LATENCY_DUMP")) {
    write_ppm(a, std::string(prefix) + "-a.ppm");
    write_ppm(b, std::string(prefix) + "-b.ppm");
    write_ppm(c, std::string(prefix) + "-c.ppm");
  }
  std::string why;
  const auto found = latency::calibrate(a, b, c, why);
  if (!found) fail("no paddle found:" + why);
  paddle_ = found->paddle;
  slope_ = static_cast<double>(found->left_c - found->left_a) / (xc - xa);
  const double expected_b = found->left_a + slope_ * (xb - xa);
  if (slope_ < 0.2 || std::abs(expected_b - found->left_b) > 3)
    fail("the paddle does not follow the pointer in a straight line (" + std::to_string(found->left_a) + ", " +
         std::to_string(found->left_b) + ", " + std::to_string(found->left_c) + ")");
  anchor(xc, found->left_c);
  // The pointer's range shrinks to where the whole paddle stays in the window, with a margin for
  // rounding (a paddle half a pixel off the edge is drawn a pixel off it).
  x_hi_ = std::min(x_hi_, static_cast<int>(std::floor((area_.width - 3 - paddle_.last() - offset_) / slope_)));
  x_lo_ = std::max(x_lo_, static_cast<int>(std::ceil((2 - paddle_.first() - offset_) / slope_)));
  rest_at(x_hi_, 300);
  auto right = find_settled_paddle();
  if (right == found->left_c && x_hi_ != xc) {
    // Seen with our game in play: the paddle stayed where it was after this motion. Said in the
    // log, and the motion sent once more, so that a lost motion does not shrink the range.
    std::fprintf(stderr, "latency: the paddle did not follow the motion to x %d; sending it again\n", x_hi_);
    rest_at(x_hi_ - 1, 50);
    rest_at(x_hi_, 300);
    right = find_settled_paddle();
  }
  rest_at(x_lo_, 300);
  const auto left = find_settled_paddle();
  if (!left || !right)
    fail("the paddle is lost at the ends of the pointer's range " + std::to_string(x_lo_) + ".." +
         std::to_string(x_hi_) + " (rows " + std::to_string(paddle_.top) + "-" + std::to_string(paddle_.bottom - 1) +
         ", left edges " + std::to_string(found->left_a) + ", " + std::to_string(found->left_b) + ", " +
         std::to_string(found->left_c) + ")");
  anchor(x_lo_, *left);
  // The paddle's columns in use stay inside the window.
  left_limit_ = std::max(*left, -paddle_.first()) + 2;
  right_limit_ = std::min(*right, area_.width - 1 - paddle_.last()) - 2;
  std::fprintf(stderr,
               "latency: paddle rows %d-%d, %zu of %d columns, %.3f px per pointer px, left edge %d..%d; "
               "window at %d,%d\n",
               paddle_.top, paddle_.bottom - 1, paddle_.offsets.size(), paddle_.last() + 1, slope_, left_limit_,
               right_limit_, area_.x, area_.y);
  if (right_limit_ - left_limit_ < 2 * (paddle_.last() - paddle_.first() + 10))
    fail("the paddle has no room for jumps that leave its old place");
}

// Jumps: each to a place the paddle did not cover, after a random rest; watched where the paddle's
// columns will be, done when most of them show paddle columns.
int Bench::jumps() {
  const int extent = paddle_.last() - paddle_.first() + 1;
  std::uniform_int_distribution<int> quiet(o_.quiet_min, o_.quiet_max);
  std::uniform_int_distribution<int> place(left_limit_, right_limit_);
  int current = paddle_at(pointer_), misses = 0;
  const double cpu0 = cpu_seconds();
  const std::int64_t wall0 = now_ns();
  for (int i = 0; i < o_.jumps; ++i) {
    if (o_.click) click();
    tap_key_now_and_then();
    sleep_ms(quiet(random_));
    int target = current;
    while (std::abs(target - current) < extent + 8) target = place(random_);
    const int x = pointer_for(target);
    const int left = paddle_at(x);
    std::vector<int> columns;
    for (int j : paddle_.offsets) columns.push_back(left + j);
    Watch w = watch_columns(std::move(columns));
    w.sent = send_motion(x);
    const std::int64_t deadline = w.sent + static_cast<std::int64_t>(o_.timeout_ms) * 1'000'000;
    bool done = false;
    while (!(done = shows(w)) && now_ns() < deadline) pause_between_polls(w.sent, deadline);
    // Past the time-out the motion is watched on: shown late, or never.
    bool late = false;
    if (!done) {
      const std::int64_t never = w.sent + never_shown_ns();
      while (!(late = shows(w)) && now_ns() < never) pause_between_polls(w.sent, never);
    }
    const std::int64_t seen = now_ns();
    if (done || late) {
      record(done ? "jump" : "jump late", seen - w.sent);
      note_never("jump", misses);
      misses = 0;
    } else {
      ++misses;  // written once the paddle is seen again: a run of them up to a game over is not
    }
    // Where the paddle really is: a game that follows relative motion may have stopped at a wall.
    const auto found = find_paddle();
    if (!found || misses >= 3) {
      std::fflush(out_);
      std::fprintf(stderr, "latency: the paddle is lost after %d jumps\n", i);
      return kExitLost;
    }
    current = *found;
    // Only a place seen after its motion tells how the paddle follows the pointer: after a motion
    // never shown the paddle still stands where an earlier one put it.
    if (done || late) anchor(x, current);
  }
  note_never("jump", misses);
  std::fprintf(out_, "cpu jumps %.4f %.4f\n", cpu_seconds() - cpu0, static_cast<double>(now_ns() - wall0) / 1e9);
  std::fflush(out_);
  return 0;
}

// The sweep: the pointer back and forth at a steady speed, after one pass each way that tells how
// far the paddle goes a motion. Each motion is watched in the strip of columns the paddle newly
// covers at its leading end; the strip counts when most of it shows paddle columns. A strip the
// paddle already covers when the motion leaves (just after a turn, while the paddle still trails
// the other way) is skipped.
int Bench::sweep() {
  const int step = std::max(1, o_.sweep_speed / o_.sweep_hz);
  const std::int64_t period = 1'000'000'000 / o_.sweep_hz;
  const int from = pointer_for(left_limit_), to = pointer_for(right_limit_);
  const int steps = (to - from) / step;  // motions a pass
  const std::optional<SweepPace> pace = sweep_pace(from, steps, step, period);
  if (!pace) {
    std::fprintf(stderr, "latency: the paddle is lost before the sweep\n");
    return kExitLost;
  }
  std::fprintf(stderr, "latency: sweep of %d px a motion, the paddle goes %.3f px right and %.3f px left\n", step,
               pace->right_motion, pace->left_motion);
  SweepWatch watch;
  int x = from, direction = 1, leg = 0;
  double place = pace->end_left;  // where the paddle's left edge should come for the latest motion
  const double cpu0 = cpu_seconds();
  const std::int64_t start = now_ns();
  std::int64_t due = start;
  const auto motions = static_cast<std::int64_t>(o_.sweep_seconds * o_.sweep_hz);
  for (std::int64_t k = 1; k <= motions; ++k) {
    due += period;
    // When the bench itself was held up (a busy machine) for more than a motion's time, the missed
    // motions are not sent in a burst, which no hand makes: the sweep goes on from now, a little
    // later.
    if (const std::int64_t now = now_ns(); now > due + period) {
      note("sweep", "held");
      due = now;
    }
    if (!watch_until(watch, due)) {
      std::fflush(out_);
      std::fprintf(stderr, "latency: the paddle is lost in the sweep\n");
      return kExitLost;
    }
    // At either end of the pass the pointer turns, and a new pass begins.
    const int old_left = static_cast<int>(std::lround(place));
    if (x + direction * step > from + steps * step || x + direction * step < from) {
      direction = -direction;
      ++leg;
    }
    x += direction * step;
    place += direction > 0 ? pace->right_motion : -pace->left_motion;
    send_sweep_motion(watch, x, direction, leg, old_left, static_cast<int>(std::lround(place)));
    if (k % o_.sweep_hz == 0) {
      note("sweep_second", "done");
      if (o_.click) click();
      tap_key_now_and_then();
    }
  }
  note_never("sweep", watch.misses);
  std::fprintf(out_, "cpu sweep %.4f %.4f\n", cpu_seconds() - cpu0, static_cast<double>(now_ns() - start) / 1e9);
  std::fflush(out_);
  return 0;
}

// How far the paddle goes for one motion each way, from one pass each way at the sweep's own pace:
// a game that moves its paddle by rounded relative motion may go a fraction of a pixel less (or
// more) a motion than the calibration's slope says, which adds up to more than a strip over a pass.
std::optional<Bench::SweepPace> Bench::sweep_pace(int from, int steps, int step, std::int64_t period) {
  const auto pass = [&](int first_x, int dir) {
    for (int k = 1; k <= steps; ++k) {
      sleep_until_ns(now_ns() + period);
      send_motion(first_x + dir * k * step);
    }
    sleep_ms(300);
    return find_settled_paddle();
  };
  rest_at(from, 300);
  const auto start_left = find_settled_paddle();
  const auto end_right = start_left ? pass(from, 1) : std::nullopt;
  const auto end_left = end_right ? pass(from + steps * step, -1) : std::nullopt;
  if (!end_left) return std::nullopt;
  return SweepPace{static_cast<double>(*end_right - *start_left) / steps,
                   static_cast<double>(*end_right - *end_left) / steps, *end_left};
}

// Until the next motion is due: look at the strips in flight, pausing between looks. False when
// too many motions in a row are overdue: the paddle is lost.
bool Bench::watch_until(SweepWatch& watch, std::int64_t due) {
  for (;;) {
    const std::int64_t now = now_ns();
    look_at_strips(watch, now);
    if (watch.overdue_run >= 25) return false;
    if (now >= due) return true;
    if (watch.pending.empty()) sleep_until_ns(due);
    else pause_between_polls(watch.pending.front().watch.sent, due);
  }
}

// One look at every strip in flight: those shown are recorded, those past their time-out watched on
// as overdue, those that never will show counted as misses.
void Bench::look_at_strips(SweepWatch& watch, std::int64_t now) {
  auto& pending = watch.pending;
  for (auto it = pending.begin(); it != pending.end();) {
    if (shows(it->watch)) {
      record(it->overdue ? "sweep late" : "sweep", now - it->watch.sent);
      note_never("sweep", watch.misses);
      watch.misses = watch.overdue_run = 0;
      // The paddle is drawn on this pass: places of an earlier pass that it never showed (a game
      // drawing less often than the motions come skips the turn; one that stalls for longer
      // than the rest of a pass skips the places that came meanwhile) never will.
      const int seen_leg = it->leg;
      it = pending.erase(it);
      const auto passed = std::remove_if(pending.begin(), pending.end(), [&](const SweepMotion& p) {
        if (p.leg >= seen_leg) return false;
        note("sweep", "passed");
        return true;
      });
      pending.erase(passed, pending.end());
      it = pending.begin();
    } else if (!it->overdue && now > it->deadline) {
      it->overdue = true;
      ++watch.overdue_run;
      ++it;
    } else if (now > it->watch.sent + never_shown_ns()) {
      ++watch.misses;  // written once the paddle is seen again: a run of them up to a game over is not
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
}

// The pointer to x, and the strip the paddle newly covers at its leading end (from its left edge at
// old_left to one at left) watched from then on.
void Bench::send_sweep_motion(SweepWatch& watch, int x, int direction, int leg, int old_left, int left) {
  std::vector<int> strip;
  for (int j : paddle_.offsets) {
    const int c = left + j;
    if (direction > 0 ? c > old_left + paddle_.last() : c < old_left + paddle_.first()) strip.push_back(c);
  }
  Watch w = watch_columns(std::move(strip));
  const bool skip = w.columns.empty() || already_shows(w);
  w.sent = send_motion(x);
  const std::int64_t deadline = w.sent + static_cast<std::int64_t>(o_.timeout_ms) * 1'000'000;
  if (skip) note("sweep", "skipped");
  else watch.pending.push_back({std::move(w), deadline, leg});
}

// Key presses: with the paddle at rest, Right (or Left, where the room is) goes down, and the
// press is watched until the paddle's left edge stands anywhere else (a tap moves it one pixel at
// once); then the key is let go and the game given time to send the pointer to the paddle.
int Bench::key_presses() {
  return presses(o_.key_presses, "keys", [&](int, bool right, bool down) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(right ? "Right" : "Left"));
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    const std::int64_t sent = now_ns();
    XFlush(display_);
    return Press{"key", sent};
  });
}

// The pad's presses, the same way: the d-pad and the left stick at full tilt by turns, each
// written to the game's test pad (a line to its FIFO) and watched until the paddle moved.
int Bench::pad_presses() {
  const int pad = ::open(o_.pad.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (pad < 0) fail("cannot open the test pad " + o_.pad + ": " + std::strerror(errno));
  const int status = presses(o_.pad_presses, "pads", [&](int i, bool right, bool down) {
    const bool stick = i % 2 == 1;
    std::string line;
    if (stick) line = std::string("axis leftx ") + (down ? (right ? "32767" : "-32768") : "0") + "\n";
    else line = std::string("button ") + (right ? "dpright" : "dpleft") + (down ? " down\n" : " up\n");
    const std::int64_t sent = now_ns();
    if (::write(pad, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      fail("cannot write to the test pad");
    return Press{stick ? "stick" : "dpad", sent};
  });
  ::close(pad);
  return status;
}

int Bench::presses(int count, const char* phase, const std::function<Press(int, bool, bool)>& press) {
  std::uniform_int_distribution<int> quiet(o_.quiet_min, o_.quiet_max);
  const double cpu0 = cpu_seconds();
  const std::int64_t wall0 = now_ns();
  for (int i = 0; i < count; ++i) {
    sleep_ms(quiet(random_));
    const auto before = find_settled_paddle();
    if (!before) {
      std::fprintf(stderr, "latency: the paddle is lost after %d %s\n", i, phase);
      return kExitLost;
    }
    const bool right = *before < (left_limit_ + right_limit_) / 2;
    const Press sent = press(i, right, true);
    const auto moved = [&] {
      const auto now = latency::locate(window_columns(), paddle_);
      return now && *now != *before;
    };
    const std::int64_t deadline = sent.at + static_cast<std::int64_t>(o_.timeout_ms) * 1'000'000;
    bool done = false, late = false;
    while (!(done = moved()) && now_ns() < deadline) pause_between_polls(sent.at, deadline);
    if (!done) {
      const std::int64_t never = sent.at + never_shown_ns();
      while (!(late = moved()) && now_ns() < never) pause_between_polls(sent.at, never);
    }
    const std::int64_t seen = now_ns();
    press(i, right, false);
    if (done) record(sent.kind, seen - sent.at);
    else if (late) std::fprintf(out_, "%s late %lld\n", sent.kind, static_cast<long long>(seen - sent.at));
    else note(sent.kind, "never");
    sleep_ms(150);
  }
  std::fprintf(out_, "cpu %s %.4f %.4f\n", phase, cpu_seconds() - cpu0, static_cast<double>(now_ns() - wall0) / 1e9);
  std::fflush(out_);
  return 0;
}

}  // namespace latency
