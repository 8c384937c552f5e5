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
#include <string>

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

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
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
bool unchanged(int temp_fd, const std::string& path, mode_t mode) {
  constexpr off_t kCompareLimit = 256 * 1024;
  struct stat temp_info {
  }, old_info{};
  if (::fstat(temp_fd, &temp_info) != 0 || ::stat(path.c_str(), &old_info) != 0) return false;
  if (!S_ISREG(old_info.st_mode) || (old_info.st_mode & 07777) != mode || old_info.st_size != temp_info.st_size ||
      old_info.st_size > kCompareLimit)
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

void FileSink::write(std::string_view data) {
  if (!ok_) return;
  buffer_.append(data);
  if (buffer_.size() >= kSinkBuffer) flush();
}

bool FileSink::flush() {
  if (ok_ && !buffer_.empty()) {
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
  std::string temp_path = path + std::string(kTempMark) + std::string(kTempSuffixLength, 'X');
  UniqueFd temp(::mkostemp(temp_path.data(), O_CLOEXEC));
  if (!temp.valid()) return WriteOutcome::from_errno(errno);
  // Held until the file is closed: the clean-up at start never takes a file someone is writing.
  ::flock(temp.get(), LOCK_EX);
  auto fail = [&](WriteOutcome why) {
    ::unlink(temp_path.c_str());
    return why;
  };

  // mkstemp creates the file private (0600) and the writer's own.
  if (WriteOutcome kept = take_over_kind(temp.get(), kind); !kept) return fail(kept);
  FileSink sink(temp.get());
  errno = 0;
  const int produce_error = produce(sink) ? 0 : (errno != 0 ? errno : EIO);
  if (!sink.flush()) return fail(WriteOutcome::from_errno(sink.error()));
  if (produce_error != 0) return fail(WriteOutcome::from_errno(produce_error));
  const mode_t mode = kind.existing ? kind.existing->st_mode & 07777 : kind.mode;
  if (unchanged(temp.get(), path, mode)) {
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
  const std::string folder = folder_of(path), file = name_of(path);
  UniqueFd dir_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir_fd.valid()) return removed;
  DIR* dir = ::fdopendir(::dup(dir_fd.get()));
  if (dir == nullptr) return removed;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!is_temporary_of(name, file)) continue;
    UniqueFd fd(::openat(dir_fd.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // A writer still running holds its lock; one that was killed holds nothing.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    if (::unlinkat(dir_fd.get(), name.c_str(), 0) == 0) removed.push_back(name);
  }
  ::closedir(dir);
  return removed;
}

}  // namespace qorv::settings
