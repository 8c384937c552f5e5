// Replaces a file's whole content atomically: a reader, or a crash, sees the old or the new file.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/unique_fd.h"

namespace qorv::settings {

// Buffered writes into the temporary file; the first failure sticks.
class FileSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  void write(std::string_view data);
  bool flush();
  bool ok() const { return ok_; }

 private:
  int fd_;
  bool ok_ = true;
  std::string buffer_;
};

// Writes what `produce` puts into the sink to a fresh temporary file beside `path`, flushes it to
// disk, renames it over `path` and flushes the folder. Memory stays bounded however much is
// written. Returns false, leaving `path` untouched and no temporary file behind, when `produce`
// returns false or any step before the rename fails.
bool replace_file_atomically(const std::string& path, mode_t mode, const std::function<bool(FileSink&)>& produce);
bool replace_file_atomically(const std::string& path, std::string_view content, mode_t mode);

// Removes the temporary files that replacements of `path` interrupted by a crash or a kill left
// beside it: only names of the form "<file>.tmp-XXXXXX" that are ordinary files and that no
// running writer holds. Returns the names removed.
std::vector<std::string> remove_stale_temporaries(const std::string& path);

}  // namespace qorv::settings
