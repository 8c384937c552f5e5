// Keeps two copies of the game from changing qorv.ini at the same time: an advisory lock on a file
// beside the file finally written (`qorv.ini.lock`, beside a link's target), taken before the file
// is read and let go after its replacement has been renamed over it. Reads need no lock: every
// write replaces the whole file at once.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "settings/unique_fd.h"
#include "settings/write_outcome.h"

namespace qorv::settings {

// How a change may wait while another copy holds the lock.
enum class LockWait {
  kNever,     // housekeeping that can be done at the next start just as well
  kQuiet,     // a change whose failure is silent (ball speed, skins)
  kReported,  // a change the player is told about when it fails (the high-score table)
};

// What to do while another copy holds the lock, asked again and again as the wait goes on.
enum class BusyAnswer { kWait, kWaitAfresh, kGiveUp };
// `waited`: since the wait began, or since the last kWaitAfresh. The handler decides how long a
// call takes (a game serves its windows meanwhile); a lock that comes free is taken at once after.
using BusyHandler = std::function<BusyAnswer(LockWait kind, std::chrono::milliseconds waited)>;

// The program's handler; an empty one (the default) lets every change but kNever wait up to ten
// seconds, sleeping, which suits programs without windows.
void set_busy_handler(BusyHandler handler);

class SettingsLock {
 public:
  // Takes the lock for the settings file `path` (the file written, links already followed),
  // waiting as `kind` and the handler allow while another copy holds it. When it is not taken,
  // `outcome()` says why.
  SettingsLock(const std::string& path, LockWait kind);

  bool held() const { return fd_.valid(); }
  const WriteOutcome& outcome() const { return outcome_; }

  // The name of the lock file for the settings file `path`.
  static std::string lock_path(const std::string& path);

 private:
  UniqueFd fd_;
  WriteOutcome outcome_;
};

}  // namespace qorv::settings
