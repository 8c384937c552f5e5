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

}  // namespace

int main(int argc, char** argv) {
  // With --as UID the program runs as that user (and group), as a player would run it; the
  // switch is made between the fork and the exec, so no other program's start is timed with it.
  int first = 3;
  long as_uid = -1;
  if (argc >= 6 && std::strcmp(argv[3], "--as") == 0) {
    as_uid = std::strtol(argv[4], nullptr, 10);
    first = 5;
  }
  if (argc < first + 2 || std::strcmp(argv[first], "--") != 0 || (first == 5 && as_uid < 0)) {
    std::fprintf(stderr, "usage: frame_watch WATCH_MS PIDFILE [--as UID] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  char** program = argv + first + 1;
  const int watch_ms = std::atoi(argv[1]);
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "frame_watch: no display\n");
    return 2;
  }
  const int screen = DefaultScreen(dpy);
  const Window root = RootWindow(dpy, screen);
  const int w = DisplayWidth(dpy, screen), h = DisplayHeight(dpy, screen);
  if (!XShmQueryExtension(dpy)) {
    std::fprintf(stderr, "frame_watch: the display has no MIT-SHM\n");
    return 2;
  }
  XShmSegmentInfo shm{};
  XImage* img =
      XShmCreateImage(dpy, DefaultVisual(dpy, screen), DefaultDepth(dpy, screen), ZPixmap, nullptr, &shm, w, h);
  shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(img->bytes_per_line) * img->height, IPC_CREAT | 0600);
  shm.shmaddr = img->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
  shm.readOnly = False;
  XShmAttach(dpy, &shm);
  XSync(dpy, False);
  shmctl(shm.shmid, IPC_RMID, nullptr);  // gone once both sides detach

  const int cw = w / kCell, ch = h / kCell;
  auto grab = [&](double ms) {
    Grab g{ms, std::vector<std::uint8_t>(static_cast<std::size_t>(cw) * ch * 3)};
    XShmGetImage(dpy, root, img, 0, 0, AllPlanes);
    for (int cy = 0; cy < ch; ++cy) {
      for (int cx = 0; cx < cw; ++cx) {
        unsigned sum[3] = {0, 0, 0};
        for (int y = cy * kCell; y < (cy + 1) * kCell; ++y) {
          const auto* row = reinterpret_cast<const std::uint32_t*>(img->data + y * img->bytes_per_line);
          for (int x = cx * kCell; x < (cx + 1) * kCell; ++x) {
            const std::uint32_t p = row[x];
            sum[0] += (p >> 16) & 0xFF;
            sum[1] += (p >> 8) & 0xFF;
            sum[2] += p & 0xFF;
          }
        }
        for (int c = 0; c < 3; ++c)
          g.rgb[(static_cast<std::size_t>(cy) * cw + cx) * 3 + c] = static_cast<std::uint8_t>(sum[c] / (kCell * kCell));
      }
    }
    return g;
  };

  std::vector<Grab> grabs;
  grabs.reserve(static_cast<std::size_t>(watch_ms / kPollMs + 16));
  grabs.push_back(grab(0));  // the screen before the program

  const auto t0 = Clock::now();
  const auto exec_unix_ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(dpy));
    if (as_uid >= 0) {
      const auto id = static_cast<uid_t>(as_uid);
      if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0) {
        std::perror("frame_watch: --as");
        _exit(126);
      }
    }
    execvp(program[0], program);
    std::perror("frame_watch: exec");
    _exit(127);
  }
  {
    std::ofstream pidfile(argv[2]);
    pidfile << child << "\n";
  }
  auto ms_since = [&t0] { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
  while (ms_since() < watch_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    grabs.push_back(grab(ms_since()));
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::printf("exited_early=1\n");
      return 1;
    }
  }
  XShmDetach(dpy, &shm);
  shmdt(shm.shmaddr);
  XCloseDisplay(dpy);

  const Grab& last = grabs.back();
  const int allowed = static_cast<int>(kSettledFraction * cw * ch);
  double first_change = -1;
  for (std::size_t i = 1; i < grabs.size(); ++i) {
    if (changed_cells(grabs[i], grabs[0]) > 0) {
      first_change = grabs[i].ms;
      break;
    }
  }
  std::size_t settled = grabs.size() - 1;
  while (settled > 1 && changed_cells(grabs[settled - 1], last) <= allowed) --settled;
  std::printf("exec_unix_ns=%lld first_change_ms=%.0f settled_ms=%.0f grabs=%zu\n",
              static_cast<long long>(exec_unix_ns), first_change, grabs[settled].ms, grabs.size());
  std::fflush(stdout);

  int status = 0;
  waitpid(child, &status, 0);
  return 0;
}
