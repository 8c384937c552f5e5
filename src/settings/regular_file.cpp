// Ordinary files only, opened without ever blocking.
#include "settings/regular_file.h"

#include <fcntl.h>

#include <cerrno>

namespace qorv::settings {

UniqueFd open_regular_file(const std::string& path, struct stat& info) {
  // O_NONBLOCK keeps a named pipe from blocking the open; it changes nothing for ordinary files.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.valid() && (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))) {
    fd.reset();
    errno = EINVAL;
  }
  return fd;
}

}  // namespace qorv::settings
