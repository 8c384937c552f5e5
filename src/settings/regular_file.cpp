// Ordinary files only, opened without ever blocking; links to the settings followed only when
// trusted.
#include "settings/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "settings/path_parts.h"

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

// Longer chains are taken for loops, as the kernel takes them.
constexpr int kMostLinks = 40;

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

bool follow_trusted_links(const std::string& path, std::string& end, std::string& why) {
  std::string at = path;
  for (int hop = 0;; ++hop) {
    struct stat link {};
    if (::lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
      end = at;
      return true;
    }
    if (hop == kMostLinks) {
      why = path + " leads through more than " + std::to_string(kMostLinks) + " symbolic links";
      return false;
    }
    if (std::string untrusted = untrusted_link(at); !untrusted.empty()) {
      why = std::move(untrusted);
      return false;
    }
    std::string next(PATH_MAX, '\0');
    const ssize_t length = ::readlink(at.c_str(), next.data(), next.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= next.size()) {
      why = at + " is a symbolic link that cannot be read";
      return false;
    }
    next.resize(static_cast<std::size_t>(length));
    at = next.front() == '/' ? next : folder_of(at) + "/" + next;
  }
}

std::string untrusted_chain(const std::string& path) {
  std::string end, why;
  return follow_trusted_links(path, end, why) ? std::string() : why;
}

UniqueFd open_settings_file(const std::string& path, struct stat& info) {
  // The usual case, a plain file, costs one open; only a link is looked at more closely. The file
  // at the chain's end is opened without following a link, so one put there after the chain was
  // judged is not followed either.
  UniqueFd fd(::open(path.c_str(), kReadFlags | O_NOFOLLOW));
  if (!fd.valid() && errno == ELOOP) {
    std::string end, why;
    if (!follow_trusted_links(path, end, why)) {
      errno = EPERM;
      return fd;
    }
    fd = UniqueFd(::open(end.c_str(), kReadFlags | O_NOFOLLOW));
  }
  return checked_regular(std::move(fd), info);
}

}  // namespace qorv::settings
