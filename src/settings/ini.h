// qorv.ini: the one settings file, read and written key by key as a classic profile file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "settings/unique_fd.h"
#include "settings/write_outcome.h"

namespace qorv {

// True when `path` names an ordinary file (a folder does not count). Never fails.
bool FileExists(const std::string& path);

// The value of `key_name` in section `section_name` of the file, at most 749 characters, or ""
// when the file, the section or the key is absent. Never fails, never creates anything.
std::string ReadINI(const std::string& section_name, const std::string& key_name, const std::string& path);

// Stores the value under the upper-cased key, creating file and section as needed. The file is
// replaced atomically; a failed write is silent. While another copy holds the lock it waits only
// as far as the program's busy handler allows quiet changes to wait (settings_lock.h).
void WriteINI(const std::string& section_name, const std::string& key_name, const std::string& value,
              const std::string& path);

// How a change of the file ended: done, or not, and why (the system's words where it gave any).
using IniWrite = settings::WriteOutcome;

// WriteINI that tells whether the value really reached the file (not for a refused name or
// value, a read-only file, a full disk ...).
IniWrite write_ini(const std::string& section_name, const std::string& key_name, const std::string& value,
                   const std::string& path);

struct IniEntry {
  std::string section, key, value;
};

// Stores several entries in one atomic replace of the file, laid out exactly as the same WriteINI
// calls in turn would lay it out: a crash or a kill leaves all of them or none. One entry that
// cannot be stored stops them all. A change whose failure the player is told about: it waits for
// the lock as the busy handler allows such changes to.
IniWrite write_ini_entries(const std::vector<IniEntry>& entries, const std::string& path);

// A change that depends on what the file holds. Every write of the file, this one and every
// WriteINI, holds a lock that keeps other copies of the game out from reading the file to
// replacing it; `decide` runs under it, reads what it needs with ReadINI and returns the entries
// to store (none: nothing is written). Two copies' changes therefore never interleave or undo
// one another.
IniWrite change_ini(const std::string& path, const std::function<std::vector<IniEntry>()>& decide);

// Creates the file holding `entries`, laid out as the same WriteINI calls in turn would lay it
// out, in one atomic step: a crash leaves all of them or none. Fails, changing nothing, when a
// file already stands under the name or an entry could not be stored.
IniWrite create_ini(const std::vector<IniEntry>& entries, const std::string& path);

// While one lives, ReadINI of its file reads the file as it stood when the snapshot was taken, so
// a window that reads many keys never shows one part from before another copy's change and one
// from after it.
class IniSnapshot {
 public:
  explicit IniSnapshot(const std::string& path);
  ~IniSnapshot();
  IniSnapshot(const IniSnapshot&) = delete;
  IniSnapshot& operator=(const IniSnapshot&) = delete;

 private:
  friend std::string ReadINI(const std::string&, const std::string&, const std::string&);
  std::string path_;
  settings::UniqueFd fd_;
  IniSnapshot* outer_;
};

}  // namespace qorv
