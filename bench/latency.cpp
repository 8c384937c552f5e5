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
//   --key-presses N    N presses of Right or Left (towards the room there is) with the paddle at
//                      rest, each watched until the paddle stands elsewhere, then let go
//   --pad-presses N    the same with the game's test pad: the d-pad and the left stick by turns
//   --pad FIFO         the test pad's FIFO (QORV2000_TEST_PAD of the game)
//   --click            a left click before each jump and every second of the sweep (relaunches a
//                      lost ball); --key KEYSYM is tapped every two seconds (F8: ten lives)
//   --poll-us U        the first pause between two looks at the framebuffer        [50]
//   --timeout-ms T     how long a motion is watched before it counts as a time-out [250]
//   --out FILE         samples are appended there (else standard output)
//   --seed N           the random moments and places
//
// Each sample is a line: "jump NS", "sweep NS", "key NS", "dpad NS", "stick NS" (shown within
// --timeout-ms), "jump late NS",
// "sweep late NS" (shown, but after the time-out), "jump never", "sweep never" (not shown within
// the longer wait after it), "sweep skipped", "sweep passed" (a place the paddle went past without
// showing), "sweep held" (the bench itself was held up);
// the sweep writes "sweep_second" after each second it completed and each phase "cpu PHASE CPU_S
// WALL_S", the bench's own processor time. When the paddle is lost (a game over) measure exits
// with status 3, and the driver starts the game again for what is left.
//
// The parts: latency_screen (the server's screen read from shared memory), latency_bar (the bar
// of the floor client and the null run), latency_bench (calibration, jumps, sweep),
// and latency_core (what needs no X server, the figures of a file of samples among it).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "latency_bar.h"
#include "latency_bench.h"
#include "latency_common.h"
#include "latency_core.h"

namespace {

using namespace latency;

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
    else if (a == "--key-presses") o.key_presses = std::stoi(next());
    else if (a == "--pad") o.pad = next();
    else if (a == "--pad-presses") o.pad_presses = std::stoi(next());
    else if (a == "--poll-us") o.poll_us = std::stoi(next());
    else if (a == "--timeout-ms") o.timeout_ms = std::stoi(next());
    else if (a == "--out") o.out = next();
    else if (a == "--seed") o.seed = static_cast<unsigned>(std::stoul(next()));
    else fail("unknown option " + a);
  }
  if (o.shmid < 0) fail("--shmid is needed (Xvfb -shmem prints it)");
  if (o.sweep_hz <= 0 || o.quiet_min > o.quiet_max) fail("bad --sweep-hz or --quiet");
  if (o.pad_presses > 0 && o.pad.empty()) fail("--pad-presses needs --pad FIFO");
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
    if (status == 0 && o.key_presses > 0) status = bench.key_presses();
    if (status == 0 && o.pad_presses > 0) status = bench.pad_presses();
  }
  own.reset();
  XCloseDisplay(display);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "floor") return run_floor();
  if (mode == "summary" && argc == 3) {
    std::ifstream samples(argv[2]);
    if (!samples) fail(std::string("cannot read ") + argv[2]);
    std::fputs(summarize(samples).c_str(), stdout);
    return 0;
  }
  if (mode == "measure" || mode == "null") return run_measure(parse(argc, argv, 2), mode == "null");
  std::fprintf(stderr,
               "usage: latency measure --shmid N --window ID [options] | latency null --shmid N [options] |\n"
               "       latency floor | latency summary FILE   (options: see the top of bench/latency.cpp)\n");
  return 2;
}
