// The lock file beside qorv.ini and flock() on it.
#include "settings/settings_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace qorv::settings {
namespace {

// Without a handler: far longer than any change takes, even on a disk that takes a second to
// flush.
constexpr auto kPatience = std::chrono::seconds(10);
constexpr auto kRetry = std::chrono::milliseconds(2);

BusyHandler& busy_handler() {
  static BusyHandler handler;
  return handler;
}

BusyAnswer sleep_a_little(LockWait kind, std::chrono::milliseconds waited) {
  if (kind == LockWait::kNever || waited >= kPatience) return BusyAnswer::kGiveUp;
  std::this_thread::sleep_for(kRetry);
  return BusyAnswer::kWait;
}

// The lock file is opened for reading only (flock needs no more), never through a link, and is
// made readable by everyone: a player sharing the folder must be able to take the same lock, also
// when root or someone with a strict umask made the file first. It holds nothing.
int open_lock_file(const std::string& lock) {
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(lock.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
  if (fd >= 0) {
    ::fchmod(fd, 0644);
    return fd;
  }
  if (errno != EEXIST) return -1;
  return ::open(lock.c_str(), kFlags);
}

}  // namespace

WriteOutcome WriteOutcome::from_errno(int error, const std::string& doing) {
  std::string why = doing.empty() ? std::string() : doing + ": ";
  why += std::strerror(error);
  return failed(std::move(why));
}

std::string SettingsLock::lock_path(const std::string& path) { return path + ".lock"; }

void set_busy_handler(BusyHandler handler) { busy_handler() = std::move(handler); }

SettingsLock::SettingsLock(const std::string& path, LockWait kind) {
  const std::string lock = lock_path(path);
  UniqueFd fd(open_lock_file(lock));
  if (!fd.valid()) {
    outcome_ = WriteOutcome::from_errno(errno, "cannot open its lock file " + lock);
    return;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    outcome_ = WriteOutcome::failed("its lock file " + lock + " is not an ordinary file");
    return;
  }
  using Clock = std::chrono::steady_clock;
  auto since = Clock::now();
  while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      outcome_ = WriteOutcome::from_errno(errno, "cannot lock " + lock);
      return;
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since);
    const BusyHandler& handler = busy_handler();
    const BusyAnswer answer =
        kind != LockWait::kNever && handler ? handler(kind, waited) : sleep_a_little(kind, waited);
    if (answer == BusyAnswer::kGiveUp) {
      outcome_ = WriteOutcome::failed("another copy of the game holds its lock file " + lock);
      return;
    }
    if (answer == BusyAnswer::kWaitAfresh) since = Clock::now();
  }
  fd_ = std::move(fd);
  outcome_ = WriteOutcome::ok();
}

}  // namespace qorv::settings
