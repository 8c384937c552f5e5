// Choosing the settings folder: a real write test in the program's folder (unless the game is
// installed), the per-user folder otherwise, and a one-time copy of the old qorv.ini into it.
#include "platform/settings_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace qorv {
namespace {

constexpr const char* kSettingsFile = "qorv.ini";

std::string without_trailing_slash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? std::string(".") : folder;
}

bool copy_all(int from, int to) {
  char buffer[16 * 1024];
  for (;;) {
    ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    for (const char* p = buffer; got > 0;) {
      const ssize_t put = ::write(to, p, static_cast<std::size_t>(got));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      p += put;
      got -= put;
    }
  }
}

// Copies `from` to `to` through a temporary file and a rename, so an interrupted copy never
// leaves a half file that would be taken for the player's settings at the next start.
void copy_settings_file(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return;
  struct stat info {};
  std::string temp = to + ".tmp-XXXXXX";
  const int out = (::fstat(in, &info) == 0 && S_ISREG(info.st_mode)) ? ::mkstemp(temp.data()) : -1;
  if (out < 0) {
    ::close(in);
    return;
  }
  const bool copied = copy_all(in, out) && ::fsync(out) == 0;
  ::close(in);
  if (::close(out) != 0 || !copied || ::rename(temp.c_str(), to.c_str()) != 0) ::unlink(temp.c_str());
}

}  // namespace

bool can_create_files_in(const std::string& folder) {
  std::string probe = without_trailing_slash(folder) + "/.qorv-write-test-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

std::string choose_settings_folder(const std::string& program_folder,
                                   const std::function<std::string()>& per_user_folder, SettingsHome home) {
  if (home == SettingsHome::kBesideProgram && can_create_files_in(program_folder)) return program_folder;
  const std::string user = per_user_folder ? per_user_folder() : std::string();
  if (user.empty()) return program_folder;

  const std::string old_file = without_trailing_slash(program_folder) + "/" + kSettingsFile;
  const std::string new_file = without_trailing_slash(user) + "/" + kSettingsFile;
  struct stat info {};
  if (::lstat(new_file.c_str(), &info) != 0 && errno == ENOENT) copy_settings_file(old_file, new_file);
  return user;
}

}  // namespace qorv
