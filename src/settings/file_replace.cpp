// Atomic whole-file replacement through a temporary file and rename().
#include "settings/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <grp.h>
#include <pwd.h>

#include <cctype>
#include <cerrno>
#include <random>
#include <string>

#include "settings/path_parts.h"
#include "settings/regular_file.h"
#include "settings/settings_lock.h"

namespace qorv::settings {
namespace {

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;  // the XXXXXX of mkstemp
constexpr std::size_t kSinkBuffer = 64 * 1024;

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t put = ::write(fd, data.data(), data.size());
    if (put < 0 && errno == EINTR) continue;
    if (put == 0) errno = ENOSPC;
    if (put <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// A fresh temporary file beside `path`, made with O_EXCL so no file or link already standing under
// the name is ever opened. `mode` goes through the umask as any new file's does (reading the umask
// would mean setting it, which races with other threads).
UniqueFd create_temporary(const std::string& path, mode_t mode, std::string& temp_path) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = path + std::string(kTempMark);
    for (std::size_t i = 0; i < kTempSuffixLength; ++i) temp_path += kAlphabet[pick(random)];
    const int fd = ::open(temp_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return UniqueFd(fd);
  }
  return UniqueFd();
}

// Makes the rename itself durable. The new content is already in place, so a failure here only
// weakens crash safety and is not reported.
void sync_folder(const std::string& folder) {
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

std::string group_name(gid_t gid) {
  const group* g = ::getgrgid(gid);
  return g ? std::string(g->gr_name) : std::to_string(gid);
}

std::string user_name(uid_t uid) {
  const passwd* p = ::getpwuid(uid);
  return p ? std::string(p->pw_name) : std::to_string(uid);
}

// Gives the temporary file the group, owner and mode of the file it replaces. Any writer may keep
// the group when it belongs to it, only root the owner: another player's file shared through its
// group becomes the writer's, still the group's. Mode last: a change of owner clears set-id bits.
WriteOutcome take_over_kind(int temp_fd, const FileKind& kind) {
  if (!kind.existing && kind.mode == kAsCreated) return WriteOutcome::ok();
  const mode_t mode = kind.existing ? kind.existing->st_mode & 07777 : kind.mode;
  if (kind.existing) {
    struct stat now {};
    if (::fstat(temp_fd, &now) != 0) return WriteOutcome::from_errno(errno);
    const bool root = ::geteuid() == 0;
    const uid_t uid = root ? kind.existing->st_uid : static_cast<uid_t>(-1);
    if ((root && now.st_uid != kind.existing->st_uid) || now.st_gid != kind.existing->st_gid) {
      if (::fchown(temp_fd, uid, kind.existing->st_gid) != 0) {
        const std::string what =
            root ? "its owner " + user_name(kind.existing->st_uid) + " and group " : std::string("its group ");
        return WriteOutcome::from_errno(errno, what + group_name(kind.existing->st_gid) + " cannot be kept");
      }
    }
  }
  if (::fchmod(temp_fd, mode) != 0) return WriteOutcome::from_errno(errno);
  return WriteOutcome::ok();
}

// Whether the file at `path` already holds exactly what the temporary file holds, with the same
// mode: replacing it would change nothing but cost two flushes to disk and a rename (the main menu
// writes back the ball speed it has just read at every start). Only small files are compared.
bool unchanged(int temp_fd, const std::string& path) {
  constexpr off_t kCompareLimit = 256 * 1024;
  struct stat temp_info {
  }, old_info{};
  if (::fstat(temp_fd, &temp_info) != 0 || ::stat(path.c_str(), &old_info) != 0) return false;
  if (!S_ISREG(old_info.st_mode) || (old_info.st_mode & 07777) != (temp_info.st_mode & 07777) ||
      old_info.st_size != temp_info.st_size || old_info.st_size > kCompareLimit)
    return false;
  UniqueFd old(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!old.valid()) return false;
  const auto size = static_cast<std::size_t>(old_info.st_size);
  std::string a(size, '\0'), b(size, '\0');
  return ::pread(temp_fd, a.data(), size, 0) == static_cast<ssize_t>(size) &&
         ::pread(old.get(), b.data(), size, 0) == static_cast<ssize_t>(size) && a == b;
}

bool is_temporary_of(std::string_view name, std::string_view file) {
  if (name.size() != file.size() + kTempMark.size() + kTempSuffixLength) return false;
  if (name.substr(0, file.size()) != file || name.substr(file.size(), kTempMark.size()) != kTempMark) return false;
  for (const char c : name.substr(file.size() + kTempMark.size())) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

FileSink::FileSink(std::string& collect) : collect_(&collect) {}

void FileSink::write(std::string_view data) {
  if (!ok_) return;
  buffer_.append(data);
  if (buffer_.size() >= kSinkBuffer) flush();
}

bool FileSink::flush() {
  if (ok_ && !buffer_.empty() && collect_ != nullptr) {
    collect_->append(buffer_);
  } else if (ok_ && !buffer_.empty()) {
    ok_ = write_all(fd_, buffer_);
    if (!ok_) error_ = errno != 0 ? errno : EIO;
  }
  buffer_.clear();
  return ok_;
}

WriteOutcome replace_file_atomically(const std::string& path, const FileKind& kind,
                                     const std::function<bool(FileSink&)>& produce) {
  // The temporary name is the target's name plus a unique suffix, so it lands in the same folder
  // (rename() cannot cross file systems) and is recognisable if a crash leaves it behind.
  std::string temp_path;
  // A replacement starts private and takes the old file's mode once its owner and group are set.
  UniqueFd temp = create_temporary(path, !kind.existing && kind.mode == kAsCreated ? 0666 : 0600, temp_path);
  if (!temp.valid()) return WriteOutcome::from_errno(errno);
  // Held until the file is closed: the clean-up at start never takes a file someone is writing.
  ::flock(temp.get(), LOCK_EX);
  auto fail = [&](WriteOutcome why) {
    ::unlink(temp_path.c_str());
    return why;
  };

  if (WriteOutcome kept = take_over_kind(temp.get(), kind); !kept) return fail(kept);
  FileSink sink(temp.get());
  errno = 0;
  const int produce_error = produce(sink) ? 0 : (errno != 0 ? errno : EIO);
  if (!sink.flush()) return fail(WriteOutcome::from_errno(sink.error()));
  if (produce_error != 0) return fail(WriteOutcome::from_errno(produce_error));
  if (unchanged(temp.get(), path)) {
    ::unlink(temp_path.c_str());
    return WriteOutcome::ok();
  }
  if (::fsync(temp.get()) != 0) return fail(WriteOutcome::from_errno(errno));
  if (::rename(temp_path.c_str(), path.c_str()) != 0) return fail(WriteOutcome::from_errno(errno));
  // Closed only after the rename, so the lock covers the whole life of the temporary name; the
  // content is already on disk.
  temp.reset();
  sync_folder(folder_of(path));
  return WriteOutcome::ok();
}

WriteOutcome replace_file_atomically(const std::string& path, std::string_view content, mode_t mode) {
  return replace_file_atomically(path, FileKind{mode, nullptr}, [content](FileSink& sink) {
    sink.write(content);
    return true;
  });
}

std::vector<std::string> remove_stale_temporaries(const std::string& path) {
  std::vector<std::string> removed;
  // Temporary files stand beside the file written, at the end of its links.
  std::string written, why;
  if (!follow_trusted_links(path, written, why)) return removed;
  const std::string folder = folder_of(written), file = name_of(written);
  UniqueFd dir_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir_fd.valid()) return removed;
  std::vector<std::string> candidates;
  {
    // fdopendir takes over the copy; when it fails the copy is closed here.
    UniqueFd copy(::fcntl(dir_fd.get(), F_DUPFD_CLOEXEC, 0));
    DIR* dir = copy.valid() ? ::fdopendir(copy.get()) : nullptr;
    if (dir == nullptr) return removed;
    copy.release();
    while (const dirent* entry = ::readdir(dir))
      if (is_temporary_of(entry->d_name, file)) candidates.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  // A start with nothing to clean leaves no trace. Otherwise the clean-up holds the lock: a
  // writer makes its temporary file under it and takes hold of the file at once, so none is
  // between the two while the lock is held here. While another copy writes, the clean-up waits
  // for the next start.
  if (candidates.empty()) return removed;
  const SettingsLock lock(written, LockWait::kNever);
  if (!lock.held()) return removed;
  for (const std::string& name : candidates) {
    UniqueFd fd(::openat(dir_fd.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // A writer still running holds its lock; one that was killed holds nothing.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    if (::unlinkat(dir_fd.get(), name.c_str(), 0) == 0) removed.push_back(name);
  }
  return removed;
}

}  // namespace qorv::settings
