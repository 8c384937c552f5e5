// Atomic whole-file replacement through a temporary file and rename().
#include "settings/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "settings/unique_fd.h"

namespace qorv::settings {
namespace {

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t put = ::write(fd, data.data(), data.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable. The new content is already in place, so a failure here only
// weakens crash safety and is not reported.
void sync_folder(const std::string& folder) {
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

}  // namespace

bool replace_file_atomically(const std::string& path, std::string_view content, mode_t mode) {
  // The temporary name is the target's name plus a unique suffix, so it lands in the same folder
  // (rename() cannot cross file systems) and is recognisable if a crash leaves it behind.
  std::string temp_path = path + ".tmp-XXXXXX";
  UniqueFd temp(::mkstemp(temp_path.data()));
  if (!temp.valid()) return false;

  // mkstemp creates the file private (0600); give it the mode the settings file should have.
  const bool written = ::fchmod(temp.get(), mode) == 0 && write_all(temp.get(), content) &&
                       ::fsync(temp.get()) == 0;
  if (!temp.close_checked() || !written || ::rename(temp_path.c_str(), path.c_str()) != 0) {
    ::unlink(temp_path.c_str());
    return false;
  }
  sync_folder(folder_of(path));
  return true;
}

}  // namespace qorv::settings
