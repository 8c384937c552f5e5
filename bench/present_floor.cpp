// What the least an X11 client can spend to show a moving ball 60 times a second: a bare Xlib
// loop with a window the size of the play field that, at every frame, sleeps until the frame's
// moment, looks at the display connection for input, moves a 16 x 16 ball a few pixels in its
// picture and sends the rectangle the ball left and took. No game and no toolkit: input is read and
// dropped. bench/play.sh runs it after the game's play, for as long and steered the same way: the
// floor under the game's CPU in play on this machine and display.
//
//   present_floor SECONDS      prints: floor_cpu_percent=... floor_frames=...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 584, kHeight = 385, kBall = 16;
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
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight, 0, 0, 0);
  XStoreName(display, window, "present_floor");
  XSelectInput(display, window,
               ExposureMask | PointerMotionMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | KeyReleaseMask);
  XMapWindow(display, window);
  XFlush(display);

  std::vector<unsigned> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0x000000u);
  XImage* image = XCreateImage(display, visual, 24, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()), kWidth, kHeight,
                               32, kWidth * 4);
  if (!image || image->bits_per_pixel != 32) {
    std::fprintf(stderr, "present_floor: needs 32-bit pixels\n");
    return 1;
  }
  auto paint_ball = [&](int x, int y, unsigned colour) {
    for (int row = y; row < y + kBall; ++row)
      std::fill_n(&pixels[static_cast<std::size_t>(row) * kWidth + x], kBall, colour);
  };

  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  const double start_wall = seconds(next), start_cpu = cpu_seconds();
  int x = 100, y = 100, dx = 3, dy = 2, frames = 0;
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
    if (x + dx < 0 || x + dx + kBall > kWidth) dx = -dx;
    if (y + dy < 0 || y + dy + kBall > kHeight) dy = -dy;
    x += dx;
    y += dy;
    paint_ball(x, y, 0xFFFFFFu);
    const int left = std::min(x, old_x), top = std::min(y, old_y);
    XPutImage(display, window, DefaultGC(display, screen), image, left, top, left, top,
              static_cast<unsigned>(std::max(x, old_x) + kBall - left),
              static_cast<unsigned>(std::max(y, old_y) + kBall - top));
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
