// Keeps two copies of the game from changing qorv.ini at the same time: an advisory lock on a file
// beside it (`qorv.ini.lock`), taken before the file is read and let go after its replacement has
// been renamed over it. Reads need no lock: every write replaces the whole file at once.
#pragma once

#include <string>

#include "settings/unique_fd.h"
#include "settings/write_outcome.h"

namespace qorv::settings {

class SettingsLock {
 public:
  // Takes the lock for the settings file `path`, waiting while another copy holds it (a table
  // change takes a moment, longer on a slow disk). A copy that keeps it far longer than any change
  // takes is taken for stuck: the lock is then not held, and `outcome()` says why.
  explicit SettingsLock(const std::string& path);

  bool held() const { return fd_.valid(); }
  const WriteOutcome& outcome() const { return outcome_; }

  // The name of the lock file for the settings file `path`.
  static std::string lock_path(const std::string& path);

 private:
  UniqueFd fd_;
  WriteOutcome outcome_;
};

}  // namespace qorv::settings
