// qorv.ini: the one settings file, read and written key by key as a classic profile file.
#pragma once

#include <string>
#include <vector>

namespace qorv {

// True when `FileNa` names an ordinary file (a folder does not count). Never fails.
bool FileExists(const std::string& FileNa);

// The value of `strkey` in section `strsection` of the file, at most 749 characters, or ""
// when the file, the section or the key is absent. Never fails, never creates anything.
std::string ReadINI(const std::string& strsection, const std::string& strkey, const std::string& strfullpath);

// Stores the value under the upper-cased key, creating file and section as needed. The file is
// replaced atomically; a failed write is silent.
void WriteINI(const std::string& strsection, const std::string& strkey, const std::string& strkeyvalue,
              const std::string& strfullpath);

// WriteINI that tells whether the value really reached the file (false for a refused name or
// value, a read-only file, a full disk ...).
bool write_ini(const std::string& strsection, const std::string& strkey, const std::string& strkeyvalue,
               const std::string& strfullpath);

struct IniEntry {
  std::string section, key, value;
};

// Creates the file holding `entries`, laid out as the same WriteINI calls in turn would lay it
// out, in one atomic step: a crash leaves all of them or none. False, changing nothing, when a
// file already stands under the name or an entry could not be stored.
bool create_ini(const std::vector<IniEntry>& entries, const std::string& strfullpath);

}  // namespace qorv
