// Running qorv-script on a program folder from a test, and reading what it printed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace qorv::robust {

namespace fs = std::filesystem;

inline std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct ScriptRun {
  int status = -1;  // qorv-script's exit status; -1 when it died of a signal
  std::string out, err;
  std::map<std::string, std::string> got;  // NAME=VALUE lines of `get`

  bool clean() const {
    return status == 0 && err.find("Sanitizer") == std::string::npos && err.find("runtime error") == std::string::npos;
  }
  std::string report() const {
    return "exit " + std::to_string(status) + "\n--- stdout\n" + out + "--- stderr\n" + err;
  }
};

// Runs `script` with `dir` as the program's folder (and working folder). `before_exec` runs in the
// child just before qorv-script starts (to drop privileges, to change the environment).
inline ScriptRun run_script(const std::string& runner, const fs::path& dir, const std::string& script,
                            const fs::path& scratch, const std::function<void()>& before_exec = {}) {
  const fs::path script_file = scratch / "script.qs", out_file = scratch / "out.txt", err_file = scratch / "err.txt";
  write_bytes(script_file, script);
  const pid_t child = ::fork();
  if (child == 0) {
    if (!freopen(out_file.c_str(), "w", stdout) || !freopen(err_file.c_str(), "w", stderr)) ::_exit(126);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (before_exec) before_exec();
    ::execl(runner.c_str(), runner.c_str(), "--dir", dir.c_str(), script_file.c_str(), static_cast<char*>(nullptr));
    std::fprintf(stderr, "cannot run %s: %s\n", runner.c_str(), std::strerror(errno));
    ::_exit(127);
  }
  int wait_status = 0;
  ::waitpid(child, &wait_status, 0);
  ScriptRun run;
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  run.out = read_bytes(out_file);
  run.err = read_bytes(err_file);
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos && line.rfind("msgbox", 0) != 0) run.got[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return run;
}

// A fresh folder under the system's temporary folder.
inline fs::path make_temp_folder(const std::string& name) {
  std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace qorv::robust
