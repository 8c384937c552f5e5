// Pointer-to-screen latency, as a player feels it: the time from a pointer motion entering the X
// server (XTestFakeMotionEvent and a flush, stamped with CLOCK_MONOTONIC) until the paddle is drawn
// at its new place in the server's framebuffer. The framebuffer is read straight from Xvfb's
// screen segment (Xvfb -shmem), so watching it sends the server no request.
//
//   latency measure --shmid N --window ID [options]   a game's paddle in window ID
//   latency null --shmid N [options]                   the bench draws the bar itself: its overhead
//   latency floor                                      a bare client drawing a bar at every motion
//   latency summary FILE                               the figures of the samples in FILE
//
// Options of measure and null:
//   --y Y              the pointer's row in the window (well above the paddle)     [200]
//   --x-range LO HI    the pointer's columns in the window                         [the window]
//   --jumps N          pointer jumps at random moments, each to a place the paddle does not cover
//   --quiet MIN MAX    the pointer rests MIN..MAX ms before each jump              [50 300]
//   --sweep-seconds S  a smooth sweep back and forth at --sweep-speed px/s, --sweep-hz motions a second
//   --click            a left click before each jump and every second of the sweep (relaunches a
//                      lost ball); --key KEYSYM is tapped every two seconds (F8: ten lives)
//   --poll-us U        the first pause between two looks at the framebuffer        [50]
//   --timeout-ms T     how long a motion is watched before it counts as a time-out [250]
//   --out FILE         samples are appended there (else standard output)
//   --seed N           the random moments and places
//
// Each sample is a line: "jump NS", "sweep NS", "jump timeout", "sweep timeout", "sweep skipped",
// "sweep passed" (a place never shown), "sweep late" (the bench itself was held up);
// the sweep writes "sweep_second" after each second it completed and each phase "cpu PHASE CPU_S
// WALL_S", the bench's own processor time. When the paddle is lost (a game over) measure exits
// with status 3, and the driver starts the game again for what is left.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "latency_core.h"

namespace {

using latency::Image;
using latency::Paddle;

constexpr int kExitLost = 3;

std::int64_t now_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void sleep_until_ns(std::int64_t when) {
  timespec t{static_cast<time_t>(when / 1'000'000'000), static_cast<long>(when % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
  }
}

void sleep_ms(int ms) { sleep_until_ns(now_ns() + static_cast<std::int64_t>(ms) * 1'000'000); }

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "latency: %s\n", message.c_str());
  std::exit(1);
}

// --- The server's screen, read from its shared memory ------------------------------------------

class Screen {
 public:
  explicit Screen(int shmid) {
    shmid_ds info{};
    if (shmctl(shmid, IPC_STAT, &info) != 0) fail("no shared memory segment " + std::to_string(shmid));
    void* at = shmat(shmid, nullptr, SHM_RDONLY);
    if (at == reinterpret_cast<void*>(-1)) fail("cannot attach segment " + std::to_string(shmid));
    base_ = static_cast<const unsigned char*>(at);
    std::string why;
    const auto layout = latency::parse_xwd_header(base_, info.shm_segsz, why);
    if (!layout) fail(why);
    layout_ = *layout;
  }
  int width() const { return layout_.width; }
  int height() const { return layout_.height; }
  // The server writes these pixels while we read them: every read goes to memory.
  std::uint32_t pixel(int x, int y) const {
    const auto* row = reinterpret_cast<const volatile std::uint32_t*>(
        base_ + layout_.pixel_offset + layout_.bytes_per_line * static_cast<std::size_t>(y));
    return row[x];
  }

 private:
  const unsigned char* base_ = nullptr;
  latency::ScreenLayout layout_;
};

// A window's place on the screen; coordinates below are the window's unless said otherwise.
struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

Image grab(const Screen& screen, const Area& area) {
  Image image{area.width, area.height, {}};
  image.pixels.resize(static_cast<std::size_t>(area.width) * area.height);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x)
      image.pixels[static_cast<std::size_t>(y) * area.width + x] = screen.pixel(area.x + x, area.y + y) & 0xFFFFFFu;
  return image;
}

// With LATENCY_DUMP=PREFIX the calibration's three images are written as PREFIX-a.ppm, -b, -c:
// what the bench saw when it finds no paddle.
void write_ppm(const Image& image, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6 %d %d 255\n", image.width, image.height);
  for (std::uint32_t p : image.pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

// Hashes of window columns `columns` over the paddle's rows, straight from the server's memory.
void hash_columns(const Screen& screen, const Area& area, const Paddle& paddle, const std::vector<int>& columns,
                  std::vector<std::uint64_t>& out) {
  out.assign(columns.size(), latency::kHashSeed);
  for (int y = paddle.top; y < paddle.bottom; ++y)
    for (std::size_t k = 0; k < columns.size(); ++k)
      out[k] = latency::mix_pixel(out[k], screen.pixel(area.x + columns[k], area.y + y));
}

// --- A bar that follows the pointer: the floor client and the null run ---------------------------

constexpr int kBarWidth = 100, kBarHeight = 20, kFieldWidth = 584, kFieldHeight = 385, kBarTop = 363;

class BarWindow {
 public:
  // `events`: what the window asks to be told (the floor client reads the motions, the null run
  // reads nothing).
  BarWindow(Display* display, const char* name, long events) : display_(display) {
    const int screen = DefaultScreen(display);
    window_ = XCreateSimpleWindow(display, RootWindow(display, screen), 220, 201, kFieldWidth, kFieldHeight, 0, 0,
                                  BlackPixel(display, screen));
    XStoreName(display, window_, name);
    XSelectInput(display, window_, events);
    gc_ = XCreateGC(display, window_, 0, nullptr);
    // The bar's picture lives in the server: a textured bar, every column of it different.
    bar_ = XCreatePixmap(display, window_, kBarWidth, kBarHeight, static_cast<unsigned>(DefaultDepth(display, screen)));
    for (int x = 0; x < kBarWidth; ++x)
      for (int y = 0; y < kBarHeight; ++y) {
        XSetForeground(display, gc_,
                       0x404040u + (static_cast<unsigned>(x * 37 + y * 5) & 0xBFu) * 0x10000u +
                           (static_cast<unsigned>(x * 11 + y * 23) & 0xBFu) * 0x100u + static_cast<unsigned>(y * 9));
        XDrawPoint(display, bar_, gc_, x, y);
      }
    XSetForeground(display, gc_, BlackPixel(display, screen));
    XMapWindow(display, window_);
    XSync(display, False);
  }
  ~BarWindow() {
    XFreePixmap(display_, bar_);
    XFreeGC(display_, gc_);
    XDestroyWindow(display_, window_);
  }
  BarWindow(const BarWindow&) = delete;
  BarWindow& operator=(const BarWindow&) = delete;
  Window id() const { return window_; }
  // The bar centred on window column x: the old place cleared, the picture copied to the new one.
  void draw_at(int x) {
    XFillRectangle(display_, window_, gc_, left_, kBarTop, kBarWidth, kBarHeight);
    left_ = x - kBarWidth / 2;
    XCopyArea(display_, bar_, window_, gc_, 0, 0, kBarWidth, kBarHeight, left_, kBarTop);
  }
  void redraw() { XCopyArea(display_, bar_, window_, gc_, 0, 0, kBarWidth, kBarHeight, left_, kBarTop); }

 private:
  Display* display_;
  Window window_ = 0;
  GC gc_ = nullptr;
  Pixmap bar_ = 0;
  int left_ = (kFieldWidth - kBarWidth) / 2;
};

int run_floor() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) fail("cannot open the display");
  BarWindow bar(display, "latency_floor", ExposureMask | PointerMotionMask);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MotionNotify) bar.draw_at(event.xmotion.x);
    else if (event.type == Expose && event.xexpose.count == 0) bar.redraw();
    XFlush(display);
  }
}

// --- Measuring -----------------------------------------------------------------------------------

struct Options {
  int shmid = -1;
  Window window = 0;
  int y = 200, x_lo = -1, x_hi = -1;
  int jumps = 0, quiet_min = 50, quiet_max = 300;
  double sweep_seconds = 0;
  int sweep_speed = 2000, sweep_hz = 125;
  bool click = false;
  std::string key;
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

 private:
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
  void note_timeouts(const char* kind, int count) {
    for (int k = 0; k < count; ++k) note(kind, "timeout");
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
    const std::int64_t seen = now_ns();
    if (done) {
      record("jump", seen - w.sent);
      note_timeouts("jump", misses);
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
    anchor(x, current);
  }
  note_timeouts("jump", misses);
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
  const std::int64_t timeout = static_cast<std::int64_t>(o_.timeout_ms) * 1'000'000;
  const int from = pointer_for(left_limit_), to = pointer_for(right_limit_);
  const int steps = (to - from) / step;  // motions a pass
  // How far the paddle goes for one motion each way, from one pass each way at the sweep's own pace:
  // a game that moves its paddle by rounded relative motion may go a fraction of a pixel less (or
  // more) a motion than the calibration's slope says, which adds up to more than a strip over a pass.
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
  if (!end_left) {
    std::fprintf(stderr, "latency: the paddle is lost before the sweep\n");
    return kExitLost;
  }
  const double right_motion = static_cast<double>(*end_right - *start_left) / steps;
  const double left_motion = static_cast<double>(*end_right - *end_left) / steps;
  std::fprintf(stderr, "latency: sweep of %d px a motion, the paddle goes %.3f px right and %.3f px left\n", step,
               right_motion, left_motion);
  struct Pending {
    Watch watch;
    std::int64_t deadline;
    int leg;  // which pass across the field
  };
  std::vector<Pending> pending;
  int x = from, direction = 1, misses = 0, leg = 0;
  double place = *end_left;  // where the paddle's left edge should come for the latest motion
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
      note("sweep", "late");
      due = now;
    }
    // Until the next motion is due: look at the strips in flight, pausing between looks.
    for (;;) {
      const std::int64_t now = now_ns();
      for (auto it = pending.begin(); it != pending.end();) {
        if (shows(it->watch)) {
          record("sweep", now - it->watch.sent);
          note_timeouts("sweep", misses);
          misses = 0;
          // The paddle is drawn on this pass: places of an earlier pass that it never showed (a game
          // drawing less often than the motions come skips the turn; one that stalls for longer
          // than the rest of a pass skips the places that came meanwhile) never will.
          const int seen_leg = it->leg;
          it = pending.erase(it);
          const auto passed = std::remove_if(pending.begin(), pending.end(), [&](const Pending& p) {
            if (p.leg >= seen_leg) return false;
            note("sweep", "passed");
            return true;
          });
          pending.erase(passed, pending.end());
          it = pending.begin();
        } else if (now > it->deadline) {
          ++misses;  // written once the paddle is seen again: a run of them up to a game over is not
          it = pending.erase(it);
        } else {
          ++it;
        }
      }
      if (misses >= 25) {
        std::fflush(out_);
        std::fprintf(stderr, "latency: the paddle is lost in the sweep\n");
        return kExitLost;
      }
      if (now >= due) break;
      if (pending.empty()) sleep_until_ns(due);
      else pause_between_polls(pending.front().watch.sent, due);
    }
    const int old_left = static_cast<int>(std::lround(place));
    if (x + direction * step > from + steps * step || x + direction * step < from) {
      direction = -direction;
      ++leg;
    }
    x += direction * step;
    place += direction > 0 ? right_motion : -left_motion;
    const int left = static_cast<int>(std::lround(place));
    std::vector<int> strip;
    for (int j : paddle_.offsets) {
      const int c = left + j;
      if (direction > 0 ? c > old_left + paddle_.last() : c < old_left + paddle_.first()) strip.push_back(c);
    }
    Watch w = watch_columns(std::move(strip));
    const bool skip = w.columns.empty() || already_shows(w);
    w.sent = send_motion(x);
    const std::int64_t deadline = w.sent + timeout;
    if (skip) note("sweep", "skipped");
    else pending.push_back({std::move(w), deadline, leg});
    if (k % o_.sweep_hz == 0) {
      note("sweep_second", "done");
      if (o_.click) click();
      tap_key_now_and_then();
    }
  }
  note_timeouts("sweep", misses);
  std::fprintf(out_, "cpu sweep %.4f %.4f\n", cpu_seconds() - cpu0, static_cast<double>(now_ns() - start) / 1e9);
  std::fflush(out_);
  return 0;
}

Options parse(int argc, char** argv, int first) {
  Options o;
  o.seed = static_cast<unsigned>(now_ns());
  for (int i = first; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) fail(a + " needs a value");
      return argv[++i];
    };
    if (a == "--shmid") o.shmid = std::stoi(next());
    else if (a == "--window") o.window = static_cast<Window>(std::stoul(next(), nullptr, 0));
    else if (a == "--y") o.y = std::stoi(next());
    else if (a == "--x-range") {
      o.x_lo = std::stoi(next());
      o.x_hi = std::stoi(next());
    } else if (a == "--jumps") o.jumps = std::stoi(next());
    else if (a == "--quiet") {
      o.quiet_min = std::stoi(next());
      o.quiet_max = std::stoi(next());
    } else if (a == "--sweep-seconds") o.sweep_seconds = std::stod(next());
    else if (a == "--sweep-speed") o.sweep_speed = std::stoi(next());
    else if (a == "--sweep-hz") o.sweep_hz = std::stoi(next());
    else if (a == "--click") o.click = true;
    else if (a == "--key") o.key = next();
    else if (a == "--poll-us") o.poll_us = std::stoi(next());
    else if (a == "--timeout-ms") o.timeout_ms = std::stoi(next());
    else if (a == "--out") o.out = next();
    else if (a == "--seed") o.seed = static_cast<unsigned>(std::stoul(next()));
    else fail("unknown option " + a);
  }
  if (o.shmid < 0) fail("--shmid is needed (Xvfb -shmem prints it)");
  if (o.sweep_hz <= 0 || o.quiet_min > o.quiet_max) fail("bad --sweep-hz or --quiet");
  return o;
}

int run_measure(const Options& o, bool null_run) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) fail("cannot open the display");
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) fail("the display has no XTEST");
  std::unique_ptr<BarWindow> own;
  Window window = o.window;
  std::function<void(int)> draw;
  if (null_run) {
    own = std::make_unique<BarWindow>(display, "latency_null", NoEventMask);
    window = own->id();
    sleep_ms(200);
    draw = [&own](int x) { own->draw_at(x); };
  }
  if (!window) fail("--window is needed");
  int status = 0;
  {
    Bench bench(o, display, window, draw);
    bench.calibrate();
    if (o.jumps > 0) status = bench.jumps();
    if (status == 0 && o.sweep_seconds > 0) status = bench.sweep();
  }
  own.reset();
  XCloseDisplay(display);
  return status;
}

// The figures of each kind of sample in FILE, and the bench's own share of a core.
int run_summary(const char* path) {
  std::ifstream in(path);
  if (!in) fail(std::string("cannot read ") + path);
  std::map<std::string, std::vector<double>> samples;
  std::map<std::string, int> timeouts, skipped, passed, late;
  std::map<std::string, std::pair<double, double>> cpu;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, value;
    words >> kind >> value;
    if (kind == "cpu") {
      double c = 0, w = 0;
      words >> c >> w;
      cpu[value].first += c;
      cpu[value].second += w;
    } else if (value == "timeout") {
      ++timeouts[kind];
    } else if (value == "skipped") {
      ++skipped[kind];
    } else if (value == "passed") {
      ++passed[kind];
    } else if (value == "late") {
      ++late[kind];
    } else if (kind == "jump" || kind == "sweep") {
      samples[kind].push_back(std::stod(value) / 1e6);
    }
  }
  for (const char* kind : {"jump", "sweep"}) {
    const latency::Figures f = latency::figures_of(samples[kind]);
    const auto& c = cpu[std::string(kind) + (kind[0] == 'j' ? "s" : "")];
    std::printf(
        "%s n=%zu median=%.2f p90=%.2f p99=%.2f max=%.2f timeouts=%d skipped=%d passed=%d late=%d bench_cpu=%.1f\n",
        kind, f.count, f.median, f.p90, f.p99, f.max, timeouts[kind], skipped[kind], passed[kind], late[kind],
        c.second > 0 ? 100 * c.first / c.second : 0.0);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "floor") return run_floor();
  if (mode == "summary" && argc == 3) return run_summary(argv[2]);
  if (mode == "measure" || mode == "null") return run_measure(parse(argc, argv, 2), mode == "null");
  std::fprintf(stderr,
               "usage: latency measure --shmid N --window ID [options] | latency null --shmid N [options] |\n"
               "       latency floor | latency summary FILE   (options: see the top of bench/latency.cpp)\n");
  return 2;
}
