// Starts a program on the current X display and watches the screen until it settles: prints how
// long after the exec the screen first changed and when it reached the look it keeps (the menu
// fully on screen). Used by bench/play.sh for our game and its peers alike.
//
//   frame_watch WATCH_MS PIDFILE [--as UID] -- PROGRAM [ARGS...]
//
// The screen is grabbed every few milliseconds through shared memory and reduced to a grid of
// 8 x 8 pixel cells; "settled" is the first grab from which on every grab stays within 1 % of
// changed cells of the last one, so a small animation in a menu (a demo ball) does not hide the
// moment the menu was complete. After the watch the program keeps running; frame_watch reaps it
// when it ends.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <grp.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCell = 8;
constexpr int kPollMs = 4;
constexpr double kSettledFraction = 0.01;
constexpr int kCellTolerance = 24;  // per colour channel

struct Grab {
  double ms;                      // since the exec
  std::vector<std::uint8_t> rgb;  // cell means
};

int changed_cells(const Grab& a, const Grab& b) {
  int n = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])) > kCellTolerance) {
        ++n;
        break;
      }
    }
  }
  return n;
}

struct Args {
  int watch_ms = 0;
  const char* pidfile = nullptr;
  long as_uid = -1;
  char** program = nullptr;
};

// WATCH_MS PIDFILE [--as UID] -- PROGRAM [ARGS...]; false when they are not that.
bool parse_args(int argc, char** argv, Args& args) {
  int first = 3;
  if (argc >= 6 && std::strcmp(argv[3], "--as") == 0) {
    args.as_uid = std::strtol(argv[4], nullptr, 10);
    first = 5;
  }
  if (argc < first + 2 || std::strcmp(argv[first], "--") != 0 || (first == 5 && args.as_uid < 0)) return false;
  args.watch_ms = std::atoi(argv[1]);
  args.pidfile = argv[2];
  args.program = argv + first + 1;
  return true;
}

// The whole screen read through shared memory and reduced to the means of its cells.
class ScreenCells {
 public:
  // False, with a line on standard error, when the display cannot be read so.
  bool open() {
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) {
      std::fprintf(stderr, "frame_watch: no display\n");
      return false;
    }
    const int screen = DefaultScreen(dpy_);
    root_ = RootWindow(dpy_, screen);
    const int w = DisplayWidth(dpy_, screen), h = DisplayHeight(dpy_, screen);
    if (!XShmQueryExtension(dpy_)) {
      std::fprintf(stderr, "frame_watch: the display has no MIT-SHM\n");
      return false;
    }
    img_ =
        XShmCreateImage(dpy_, DefaultVisual(dpy_, screen), DefaultDepth(dpy_, screen), ZPixmap, nullptr, &shm_, w, h);
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(img_->bytes_per_line) * img_->height, IPC_CREAT | 0600);
    shm_.shmaddr = img_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(dpy_, &shm_);
    XSync(dpy_, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides detach
    cw_ = w / kCell;
    ch_ = h / kCell;
    return true;
  }
  void close() {
    XShmDetach(dpy_, &shm_);
    shmdt(shm_.shmaddr);
    XCloseDisplay(dpy_);
  }
  int connection() const { return ConnectionNumber(dpy_); }
  int cells() const { return cw_ * ch_; }

  Grab grab(double ms) {
    Grab g{ms, std::vector<std::uint8_t>(static_cast<std::size_t>(cw_) * ch_ * 3)};
    XShmGetImage(dpy_, root_, img_, 0, 0, AllPlanes);
    for (int cy = 0; cy < ch_; ++cy)
      for (int cx = 0; cx < cw_; ++cx) cell_mean(cx, cy, &g.rgb[(static_cast<std::size_t>(cy) * cw_ + cx) * 3]);
    return g;
  }

 private:
  void cell_mean(int cx, int cy, std::uint8_t* rgb) const {
    unsigned sum[3] = {0, 0, 0};
    for (int y = cy * kCell; y < (cy + 1) * kCell; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(img_->data + y * img_->bytes_per_line);
      for (int x = cx * kCell; x < (cx + 1) * kCell; ++x) {
        const std::uint32_t p = row[x];
        sum[0] += (p >> 16) & 0xFF;
        sum[1] += (p >> 8) & 0xFF;
        sum[2] += p & 0xFF;
      }
    }
    for (int c = 0; c < 3; ++c) rgb[c] = static_cast<std::uint8_t>(sum[c] / (kCell * kCell));
  }

  Display* dpy_ = nullptr;
  Window root_ = 0;
  XShmSegmentInfo shm_{};
  XImage* img_ = nullptr;
  int cw_ = 0, ch_ = 0;
};

// The program started: the child closes the display's connection and, with --as, becomes that
// user (and group), as a player would run it; the switch is made between the fork and the exec,
// so no other program's start is timed with it.
pid_t start_program(const Args& args, int display_connection) {
  const pid_t child = fork();
  if (child != 0) return child;
  close(display_connection);
  if (args.as_uid >= 0) {
    const auto id = static_cast<uid_t>(args.as_uid);
    if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0) {
      std::perror("frame_watch: --as");
      _exit(126);
    }
  }
  execvp(args.program[0], args.program);
  std::perror("frame_watch: exec");
  _exit(127);
}

// When the screen first changed from the one before the program, and from which grab on it stays
// within the allowed changes of the last one.
void report(const std::vector<Grab>& grabs, int cells, long long exec_unix_ns) {
  const Grab& last = grabs.back();
  const int allowed = static_cast<int>(kSettledFraction * cells);
  double first_change = -1;
  for (std::size_t i = 1; i < grabs.size(); ++i) {
    if (changed_cells(grabs[i], grabs[0]) > 0) {
      first_change = grabs[i].ms;
      break;
    }
  }
  std::size_t settled = grabs.size() - 1;
  while (settled > 1 && changed_cells(grabs[settled - 1], last) <= allowed) --settled;
  std::printf("exec_unix_ns=%lld first_change_ms=%.0f settled_ms=%.0f grabs=%zu\n", exec_unix_ns, first_change,
              grabs[settled].ms, grabs.size());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!parse_args(argc, argv, args)) {
    std::fprintf(stderr, "usage: frame_watch WATCH_MS PIDFILE [--as UID] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  ScreenCells screen;
  if (!screen.open()) return 2;
  std::vector<Grab> grabs;
  grabs.reserve(static_cast<std::size_t>(args.watch_ms / kPollMs + 16));
  grabs.push_back(screen.grab(0));  // the screen before the program

  const auto t0 = Clock::now();
  const auto exec_unix_ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const pid_t child = start_program(args, screen.connection());
  {
    std::ofstream pidfile(args.pidfile);
    pidfile << child << "\n";
  }
  auto ms_since = [&t0] { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
  while (ms_since() < args.watch_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    grabs.push_back(screen.grab(ms_since()));
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::printf("exited_early=1\n");
      return 1;
    }
  }
  screen.close();
  report(grabs, screen.cells(), static_cast<long long>(exec_unix_ns));

  int status = 0;
  waitpid(child, &status, 0);
  return 0;
}
