// Ordinary files only, opened without ever blocking; links to the settings followed only when
// trusted.
#include "settings/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qorv::settings {
namespace {

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

UniqueFd checked_regular(UniqueFd fd, struct stat& info) {
  if (fd.valid() && (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))) {
    fd.reset();
    errno = EINVAL;
  }
  return fd;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Anybody but the player (and root) can create entries in the folder: its group or everyone may
// write it, or it belongs to somebody else.
bool others_can_write(const struct stat& folder) {
  return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (folder.st_uid != ::geteuid() && folder.st_uid != 0);
}

}  // namespace

UniqueFd open_regular_file(const std::string& path, struct stat& info) {
  // O_NONBLOCK keeps a named pipe from blocking the open; it changes nothing for ordinary files.
  return checked_regular(UniqueFd(::open(path.c_str(), kReadFlags)), info);
}

std::string untrusted_link(const std::string& path) {
  struct stat link {
  }, folder{};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return "";
  if (link.st_uid == ::geteuid() || link.st_uid == 0) return "";
  if (::stat(folder_of(path).c_str(), &folder) != 0 || !others_can_write(folder)) return "";
  return path + " is a symbolic link made by another user (uid " + std::to_string(link.st_uid) +
         ") in a folder others can write; it is not followed";
}

UniqueFd open_settings_file(const std::string& path, struct stat& info) {
  // The usual case, a plain file, costs one open; only a link is looked at more closely.
  UniqueFd fd(::open(path.c_str(), kReadFlags | O_NOFOLLOW));
  if (!fd.valid() && errno == ELOOP) {
    if (!untrusted_link(path).empty()) {
      errno = EPERM;
      return fd;
    }
    fd = UniqueFd(::open(path.c_str(), kReadFlags));
  }
  return checked_regular(std::move(fd), info);
}

}  // namespace qorv::settings
