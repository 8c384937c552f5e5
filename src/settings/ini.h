// qorv.ini: the one settings file, read and written key by key as a classic profile file.
#pragma once

#include <string>

namespace qorv {

// True when `FileNa` names an ordinary file (a folder does not count). Never fails.
bool FileExists(const std::string& FileNa);

// The value of `strkey` in section `strsection` of the file, at most 749 characters, or ""
// when the file, the section or the key is absent. Never fails, never creates anything.
std::string ReadINI(const std::string& strsection, const std::string& strkey,
                    const std::string& strfullpath);

// Stores the value under the upper-cased key, creating file and section as needed. The file is
// replaced atomically; a failed write is silent.
void WriteINI(const std::string& strsection, const std::string& strkey,
              const std::string& strkeyvalue, const std::string& strfullpath);

}  // namespace qorv
