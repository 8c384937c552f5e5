// The real program started where no window can be opened: one line that names the display tried
// and what to check, a non-zero exit, and none of the window systems' own noise. Its command line
// is answered there too, before any display is looked for.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "robust/script_run.h"

namespace qorv::robust {
namespace {

// A display number held for the test, as an X server holds its own: the lock file made with this
// process's id, the socket bound (in the file system and in the abstract space) and never listened
// on. No X server starting meanwhile takes the number, and a connection to it is refused at once.
class ReservedDisplay {
 public:
  ReservedDisplay() {
    ::mkdir("/tmp/.X11-unix", 01777);
    for (int n = 87; n < 1000 && name_.empty(); ++n) take(n);
  }
  ~ReservedDisplay() {
    for (int fd : sockets_) ::close(fd);
    if (name_.empty()) return;
    ::unlink(socket_path_.c_str());
    ::unlink(lock_path_.c_str());
  }
  ReservedDisplay(const ReservedDisplay&) = delete;
  ReservedDisplay& operator=(const ReservedDisplay&) = delete;
  // ":N", empty when no number could be held.
  const std::string& name() const { return name_; }

 private:
  std::string name_, socket_path_, lock_path_;
  std::vector<int> sockets_;

  // Binds a socket of this name (abstract when it starts with a zero byte); false when taken.
  bool bind_socket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), std::min(path.size(), sizeof address.sun_path - 1));
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
      ::close(fd);
      return false;
    }
    sockets_.push_back(fd);
    return true;
  }

  void take(int n) {
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
    const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    if (fd < 0) return;
    char pid[16];
    const int length = std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(::getpid()));
    const bool written = length > 0 && ::write(fd, pid, static_cast<std::size_t>(length)) == length;
    ::close(fd);
    if (written && bind_socket(std::string(1, '\0') + path) && bind_socket(path)) {
      name_ = ":" + std::to_string(n);
      socket_path_ = path;
      lock_path_ = lock;
      return;
    }
    for (int s : sockets_) ::close(s);
    sockets_.clear();
    ::unlink(lock.c_str());
  }
};

struct Started {
  int status = -1;
  std::string out, err;
};

Started start_game(const std::vector<std::pair<const char*, std::string>>& environment,
                   const std::vector<std::string>& args = {}) {
  const fs::path scratch = make_temp_folder("qorv-no-display");
  const fs::path err_file = scratch / "err.txt", out_file = scratch / "out.txt";
  std::vector<const char*> argv{QORV_GAME};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (!freopen(err_file.c_str(), "w", stderr) || !freopen(out_file.c_str(), "w", stdout)) ::_exit(126);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
    for (const auto& [name, value] : environment) ::setenv(name, value.c_str(), 1);
    // The display library's own allocations on a failed connection are not ours to check here.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ::execv(QORV_GAME, const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Started started;
  started.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  started.out = read_bytes(out_file);
  started.err = read_bytes(err_file);
  fs::remove_all(scratch);
  return started;
}

TEST(NoDisplay, OneLineNamesTheDisplayAndWhatToCheck) {
  const ReservedDisplay reserved;
  ASSERT_FALSE(reserved.name().empty()) << "no display number could be held";
  const std::string display = reserved.name();
  const struct {
    const char* what;
    std::vector<std::pair<const char*, std::string>> environment;
    std::string said;
  } cases[] = {
      {"nothing named", {}, "qorv2000: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"an X display that does not answer", {{"DISPLAY", display}}, "qorv2000: cannot open the X display " + display},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Started started = start_game(c.environment);
    EXPECT_EQ(started.status, 1);
    EXPECT_EQ(started.err.rfind(c.said, 0), 0u) << started.err;
    EXPECT_NE(started.err.find("check"), std::string::npos) << started.err;
    EXPECT_EQ(started.err.find('\n'), started.err.size() - 1) << "more than one line:\n" << started.err;
  }
}

// --help and --version answer on standard output and end well; anything else the program does not
// know ends it with the usage line on standard error. None of them looks for a display.
TEST(NoDisplay, TheCommandLineIsAnsweredWithoutADisplay) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out_starts, err_starts;
  } cases[] = {
      {{"--help"}, 0, "Usage: qorv2000 [--help] [--version] [--scale S]\n", ""},
      {{"--version"}, 0, "qorv2000 2.0\n", ""},
      {{"--version", "--help"}, 0, "qorv2000 2.0\n", ""},
      {{"--scale", "2", "--version"}, 0, "qorv2000 2.0\n", ""},
      {{"--bogus"}, 2, "", "qorv2000: unknown option '--bogus'\nUsage: qorv2000 [--help] [--version] [--scale S]\n"},
      {{"--scale", "5"}, 2, "", "qorv2000: option '--scale' takes a number from 1 to 4, not '5'\nUsage: "},
      {{"--scale=x", "--help"}, 2, "", "qorv2000: option '--scale' takes a number from 1 to 4, not 'x'\nUsage: "},
      {{"--help", "-x"}, 2, "", "qorv2000: unknown option '-x'\nUsage: "},
      {{"save.ini"}, 2, "", "qorv2000: unknown option 'save.ini'\n"},
      {{"--help=all"}, 2, "", "qorv2000: option '--help' takes no value\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    const Started started = start_game({}, c.args);
    EXPECT_EQ(started.status, c.status) << started.err;
    EXPECT_EQ(started.out.rfind(c.out_starts, 0), 0u) << started.out;
    EXPECT_EQ(started.err.rfind(c.err_starts, 0), 0u) << started.err;
    if (c.status == 0) {
      EXPECT_EQ(started.err, "");
    } else {
      EXPECT_EQ(started.out, "");
    }
  }
  // The help lists every option with what it does.
  const std::string help = start_game({}, {"--help"}).out;
  for (const char* line : {"\n  --help     show this help and exit\n", "\n  --version  show the version and exit\n",
                           "\n  --scale S  draw S times as large, from 1 to 4 (such as 1.5)\n"})
    EXPECT_NE(help.find(line), std::string::npos) << help;
}

}  // namespace
}  // namespace qorv::robust
