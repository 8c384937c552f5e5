// Replaces a file's whole content atomically: a reader, or a crash, sees the old or the new file.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/unique_fd.h"
#include "settings/write_outcome.h"

namespace qorv::settings {

// Buffered writes into the temporary file; the first failure sticks.
class FileSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  // Collects what is written into `collect` instead of a file.
  explicit FileSink(std::string& collect);
  void write(std::string_view data);
  bool flush();
  bool ok() const { return ok_; }
  int error() const { return error_; }  // errno of the write that failed

 private:
  int fd_ = -1;
  std::string* collect_ = nullptr;
  bool ok_ = true;
  int error_ = 0;
  std::string buffer_;
};

// What the new file is to be: a new file gets `mode`; the replacement of an existing file keeps the
// old one's mode, group and, where the writer may set it (root), owner, so a start as root or one
// player's game in a folder shared by a group never locks the others out.
// The mode of a new file that an ordinary create gives it (0666 less the umask).
inline constexpr mode_t kAsCreated = 0;

struct FileKind {
  mode_t mode = kAsCreated;
  const struct stat* existing = nullptr;  // the file replaced, when there is one
};

// Writes what `produce` puts into the sink to a fresh temporary file beside `path`, flushes it to
// disk, renames it over `path` and flushes the folder. Memory stays bounded however much is
// written. Fails, leaving `path` untouched and no temporary file behind, when `produce` returns
// false or any step before the rename fails, a group or owner that cannot be kept included.
WriteOutcome replace_file_atomically(const std::string& path, const FileKind& kind,
                                     const std::function<bool(FileSink&)>& produce);
WriteOutcome replace_file_atomically(const std::string& path, std::string_view content, mode_t mode);

// Removes the temporary files that replacements of `path` interrupted by a crash or a kill left
// beside the file it names (at the end of its links): only names of the form "<file>.tmp-XXXXXX"
// that are ordinary files and that no running writer holds, and only while no other copy holds
// the settings lock. Returns the names removed.
std::vector<std::string> remove_stale_temporaries(const std::string& path);

}  // namespace qorv::settings
