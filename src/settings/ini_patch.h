// Where a row of edits puts its lines in a profile file, worked out from one reading of the file.
// Each edit in turn replaces its key's first line in the first section of that name, else goes
// after that section's last entry (before its trailing blank lines and notes), else into a new
// section at the end of the file: exactly where the same edits made one at a time would put them.
// Only the edited lines are held, so a file of any size is patched in bounded memory.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settings/file_replace.h"
#include "settings/line_reader.h"

namespace qorv::settings {

struct Edit {
  std::string section, key, value;  // names trimmed and storable
};

class IniPatch {
 public:
  explicit IniPatch(std::vector<Edit> edits) : edits_(std::move(edits)) {}

  // Finds the places from the file's lines, read in order by `next_line` until it returns false;
  // without a call the file is taken as empty.
  void place(const std::function<bool(std::string&)>& next_line);

  // Writes the patched file: the old lines from `copier` (none when null) with the edits in
  // place, every line ending in CRLF. False when reading the old lines failed.
  bool write(LineReader* copier, FileSink& sink);

 private:
  using Lines = std::vector<std::pair<std::string, std::string>>;  // key and its whole line
  struct KeyPlace {
    std::string key;
    std::size_t line = SIZE_MAX;  // the key's first line in the section, if it has one
  };
  struct SectionPlace {
    std::string name;
    bool found = false;
    std::size_t insert_at = 0;  // new entries go before this line
    std::vector<KeyPlace> keys;
    Lines added;  // new entries, in the order written
  };

  SectionPlace& section(const std::string& name);
  void apply();

  std::vector<Edit> edits_;
  std::vector<SectionPlace> sections_;  // every section an edit names, in the order first named
  std::map<std::size_t, std::string> replaced_;
  std::vector<std::pair<std::string, Lines>> appended_;  // new sections at the end of the file
};

}  // namespace qorv::settings
