// What the least an X11 client can spend to show a moving ball 60 times a second: a bare Xlib
// loop with a window the size of the play field that, at every frame, sleeps until the frame's
// moment, looks at the display connection for input, moves a 16 x 16 ball a few pixels in its
// picture and sends the rectangle the ball left and took. No game and no toolkit: input is read and
// dropped. bench/play.sh runs it after the game's play, for as long and steered the same way: the
// floor under the game's CPU in play on this machine and display. At a display SCALE the window,
// the ball and its steps are SCALE times larger, as the game's are.
//
//   present_floor SECONDS [SCALE]      prints: floor_cpu_percent=... floor_frames=...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth1x = 584, kHeight1x = 385, kBall1x = 16;
constexpr long kFrameNs = 1'000'000'000L / 60;

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9; }

}  // namespace

int main(int argc, char** argv) {
  const int run_seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  const double scale = std::clamp(argc > 2 ? std::atof(argv[2]) : 1.0, 1.0, 4.0);
  auto scaled = [scale](int n) { return static_cast<int>(std::lround(n * scale)); };
  const int width = scaled(kWidth1x), height = scaled(kHeight1x), ball = scaled(kBall1x);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "present_floor: cannot open the display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  if (DefaultDepth(display, screen) != 24) {
    std::fprintf(stderr, "present_floor: needs a 24-bit screen\n");
    return 1;
  }
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0, 0, 0);
  XStoreName(display, window, "present_floor");
  XSelectInput(display, window,
               ExposureMask | PointerMotionMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | KeyReleaseMask);
  XMapWindow(display, window);
  XFlush(display);

  std::vector<unsigned> pixels(static_cast<std::size_t>(width) * height, 0x000000u);
  XImage* image = XCreateImage(display, visual, 24, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()), width, height,
                               32, width * 4);
  if (!image || image->bits_per_pixel != 32) {
    std::fprintf(stderr, "present_floor: needs 32-bit pixels\n");
    return 1;
  }
  auto paint_ball = [&](int x, int y, unsigned colour) {
    for (int row = y; row < y + ball; ++row)
      std::fill_n(&pixels[static_cast<std::size_t>(row) * width + x], ball, colour);
  };

  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  const double start_wall = seconds(next), start_cpu = cpu_seconds();
  int x = scaled(100), y = scaled(100), dx = scaled(3), dy = scaled(2), frames = 0;
  for (; frames < run_seconds * 60; ++frames) {
    next.tv_nsec += kFrameNs;
    if (next.tv_nsec >= 1'000'000'000L) {
      next.tv_nsec -= 1'000'000'000L;
      ++next.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    while (XEventsQueued(display, QueuedAfterFlush) > 0) {
      XEvent event;
      XNextEvent(display, &event);
    }
    const int old_x = x, old_y = y;
    paint_ball(x, y, 0x000000u);
    if (x + dx < 0 || x + dx + ball > width) dx = -dx;
    if (y + dy < 0 || y + dy + ball > height) dy = -dy;
    x += dx;
    y += dy;
    paint_ball(x, y, 0xFFFFFFu);
    const int left = std::min(x, old_x), top = std::min(y, old_y);
    XPutImage(display, window, DefaultGC(display, screen), image, left, top, left, top,
              static_cast<unsigned>(std::max(x, old_x) + ball - left),
              static_cast<unsigned>(std::max(y, old_y) + ball - top));
    XFlush(display);
  }
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &end);
  const double cpu = cpu_seconds() - start_cpu, wall = seconds(end) - start_wall;
  std::printf("floor_cpu_percent=%.2f floor_frames=%d\n", 100.0 * cpu / wall, frames);
  image->data = nullptr;  // the pixels are the vector's
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
