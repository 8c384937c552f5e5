// The real program started where no window can be opened: one line that names the display tried
// and what to check, a non-zero exit, and none of the window systems' own noise.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "robust/script_run.h"

namespace qorv::robust {
namespace {

// A display number no X server here listens on.
std::string free_display() {
  for (int n = 87; n < 200; ++n) {
    struct stat info {};
    if (::stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &info) != 0 &&
        ::stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &info) != 0) {
      return ":" + std::to_string(n);
    }
  }
  return ":199";
}

struct Started {
  int status = -1;
  std::string err;
};

Started start_game(const std::vector<std::pair<const char*, std::string>>& environment) {
  const fs::path scratch = make_temp_folder("qorv-no-display");
  const fs::path err_file = scratch / "err.txt";
  const pid_t child = ::fork();
  if (child == 0) {
    if (!freopen(err_file.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) ::_exit(126);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
    for (const auto& [name, value] : environment) ::setenv(name, value.c_str(), 1);
    // The display library's own allocations on a failed connection are not ours to check here.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ::execl(QORV_GAME, QORV_GAME, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Started started;
  started.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  started.err = read_bytes(err_file);
  fs::remove_all(scratch);
  return started;
}

TEST(NoDisplay, OneLineNamesTheDisplayAndWhatToCheck) {
  const std::string display = free_display();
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

}  // namespace
}  // namespace qorv::robust
