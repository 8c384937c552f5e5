// qorv.ini routines: classic profile-file lookups and edits, with the file replaced atomically.
//
// Rules beyond the plain format, chosen to behave like the Windows profile routines:
// - Only the first section of a given name counts, and inside it the first entry of a given key:
//   later duplicates are never read, and a write replaces the first one and leaves the others.
// - Lines before the first section header, and lines that are neither a header nor hold '=',
//   are ignored on read and kept byte for byte on write (only their line end becomes CRLF).
// - Names are matched and upper-cased for ASCII letters only; all other bytes, such as UTF-8
//   names, pass through unchanged.
// - Blanks around a section name or key are dropped on write too, since the reader ignores them;
//   values are written exactly as given.
#include "settings/ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/file_replace.h"
#include "settings/ini_line.h"
#include "settings/line_reader.h"
#include "settings/regular_file.h"
#include "settings/unique_fd.h"

namespace qorv {
namespace {

using settings::classify_line;
using settings::IniLine;
using settings::LineKind;
using settings::open_regular_file;
using settings::same_name;
using settings::trim_blanks;

// The game reads values through a 750-byte buffer: 749 characters and the terminating zero.
constexpr std::size_t kMaxValueLength = 749;

bool has_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// Like the Windows reader, a value wrapped in one pair of double quotes comes back without them,
// so a value can keep blanks at its ends by quoting them. Only double quotes are stripped: the
// game never writes quoted values, and names with apostrophes should come back as typed.
std::string_view unquote(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The line the writer stores; keys are always written in upper case.
std::string entry_line(std::string_view key, std::string_view value) {
  std::string line = settings::ascii_upper(key);
  line += '=';
  line += value;
  return line;
}

// Where a write puts its entry: over the key's first line in the first section of that name,
// else after that section's last entry (before its trailing blank lines and notes), else in a
// new section at the end of the file. Lines are counted from 0.
struct EntryPlace {
  bool section_found = false;
  std::size_t replace_at = SIZE_MAX;  // the line the entry replaces, if any
  std::size_t insert_at = 0;          // else the entry goes before this line (the count: at the end)
};

// Finds the place by reading `next_line` through; the lines are parsed by the same bounded
// prefix the reader sees, so both agree on every line.
template <typename NextLine>
EntryPlace find_entry_place(NextLine&& next_line, std::string_view section, std::string_view key) {
  EntryPlace place;
  bool in_section = false;
  std::string text;
  for (std::size_t i = 0; next_line(text); ++i) {
    const IniLine line = classify_line(std::string_view(text).substr(0, settings::kLineCap));
    if (line.kind == LineKind::kSection) {
      if (in_section) break;
      if (same_name(line.name, section)) {
        in_section = place.section_found = true;
        place.insert_at = i + 1;
      }
    } else if (in_section && line.kind == LineKind::kEntry) {
      if (same_name(line.name, key)) {
        place.replace_at = i;
        return place;
      }
      place.insert_at = i + 1;
    }
  }
  return place;
}

std::string section_header(std::string_view section) {
  std::string header(1, '[');
  header.append(section);
  header += ']';
  return header;
}

// The same placement on lines held in memory (a new file built from several entries).
void put_entry(std::vector<std::string>& lines, std::string_view section, std::string_view key,
               std::string_view value) {
  std::size_t next = 0;
  const EntryPlace place = find_entry_place(
      [&](std::string& text) {
        if (next == lines.size()) return false;
        text = lines[next++];
        return true;
      },
      section, key);
  if (place.replace_at != SIZE_MAX) {
    lines[place.replace_at] = entry_line(key, value);
  } else if (place.section_found) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place.insert_at), entry_line(key, value));
  } else {
    lines.push_back(section_header(section));
    lines.push_back(entry_line(key, value));
  }
}

// The file a write really replaces: a symbolic link is followed so that the link survives.
bool resolve_write_target(const std::string& path, std::string& target) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    target = path;
    return errno == ENOENT;  // a missing file is created; any other failure stops the write
  }
  if (S_ISREG(info.st_mode)) {
    target = path;
    return true;
  }
  if (!S_ISLNK(info.st_mode)) return false;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return false;  // a dangling link is left alone
  target = resolved;
  std::free(resolved);
  return true;
}

// The mode a new file gets: the one an ordinary create would give it. umask() can only be read by
// setting it; the game touches the file from its one thread.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Rewrites the existing file open as `fd` with the entry in its place, streaming it through the
// temporary file twice over the open file (once to find the place, once to copy), so a file of
// any size is rewritten in bounded memory. Line ends become CRLF.
bool rewrite_with_entry(const std::string& target, int fd, mode_t mode, std::string_view section, std::string_view key,
                        std::string_view value) {
  settings::LineReader finder(fd, settings::kLineCap);
  const EntryPlace place = find_entry_place([&](std::string& text) { return finder.next(text); }, section, key);
  if (finder.failed() || ::lseek(fd, 0, SEEK_SET) != 0) return false;

  return settings::replace_file_atomically(target, mode, [&](settings::FileSink& sink) {
    const std::string entry = entry_line(key, value) + "\r\n";
    settings::LineReader copier(fd, settings::kLineCap);
    std::size_t i = 0;
    for (;; ++i) {
      if (i == place.insert_at && place.section_found && place.replace_at == SIZE_MAX) sink.write(entry);
      const bool replaced = i == place.replace_at;
      if (!copier.next_in_pieces([&](std::string_view piece) {
            if (!replaced) sink.write(piece);
          })) {
        break;
      }
      sink.write(replaced ? entry : "\r\n");
    }
    if (!place.section_found) sink.write(section_header(section) + "\r\n" + entry);
    return !copier.failed();
  });
}

std::string joined_lines(const std::vector<std::string>& lines) {
  std::string content;
  for (const std::string& line : lines) {
    content += line;
    content += "\r\n";
  }
  return content;
}

}  // namespace

bool FileExists(const std::string& FileNa) {
  // stat() follows symbolic links, so a link to an ordinary file counts as that file.
  struct stat info {};
  return !FileNa.empty() && !has_nul(FileNa) && ::stat(FileNa.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ReadINI(const std::string& strsection, const std::string& strkey, const std::string& strfullpath) {
  const std::string_view section = trim_blanks(strsection);
  const std::string_view key = trim_blanks(strkey);
  // A name the writer refuses can never be in the file.
  if (!settings::is_storable_section(section) || !settings::is_storable_key(key) || has_nul(strfullpath)) {
    return "";
  }
  struct stat info {};
  settings::UniqueFd fd = open_regular_file(strfullpath, info);
  if (!fd.valid()) return "";

  settings::LineReader reader(fd.get(), settings::kLineCap);
  std::string text;
  bool in_section = false;
  while (reader.next(text)) {
    const IniLine line = classify_line(text);
    if (line.kind == LineKind::kSection) {
      if (in_section) return "";  // only the first section of this name counts
      in_section = same_name(line.name, section);
    } else if (in_section && line.kind == LineKind::kEntry && same_name(line.name, key)) {
      return std::string(unquote(line.value).substr(0, kMaxValueLength));
    }
  }
  return "";
}

void WriteINI(const std::string& strsection, const std::string& strkey, const std::string& strkeyvalue,
              const std::string& strfullpath) {
  write_ini(strsection, strkey, strkeyvalue, strfullpath);
}

bool write_ini(const std::string& strsection, const std::string& strkey, const std::string& strkeyvalue,
               const std::string& strfullpath) {
  const std::string_view section = trim_blanks(strsection);
  const std::string_view key = trim_blanks(strkey);
  // Refused names and values are never written.
  if (!settings::is_storable_section(section) || !settings::is_storable_key(key) ||
      !settings::is_storable_value(strkeyvalue) || strfullpath.empty() || has_nul(strfullpath)) {
    return false;
  }
  std::string target;
  if (!resolve_write_target(strfullpath, target)) return false;
  struct stat info {};
  settings::UniqueFd fd = open_regular_file(target, info);
  if (!fd.valid()) {
    if (errno != ENOENT) return false;  // something that is not a file stands under the name
    std::vector<std::string> lines;
    put_entry(lines, section, key, strkeyvalue);
    return settings::replace_file_atomically(target, joined_lines(lines), new_file_mode());
  }
  // A read-only settings file stays as it is, as it would with the Windows writer; the rename
  // would otherwise get round its protection.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
  return rewrite_with_entry(target, fd.get(), info.st_mode & 07777, section, key, strkeyvalue);
}

bool create_ini(const std::vector<IniEntry>& entries, const std::string& strfullpath) {
  if (strfullpath.empty() || has_nul(strfullpath)) return false;
  std::vector<std::string> lines;
  for (const IniEntry& entry : entries) {
    const std::string_view section = trim_blanks(entry.section);
    const std::string_view key = trim_blanks(entry.key);
    if (!settings::is_storable_section(section) || !settings::is_storable_key(key) ||
        !settings::is_storable_value(entry.value)) {
      return false;
    }
    put_entry(lines, section, key, entry.value);
  }
  struct stat info {};
  if (::lstat(strfullpath.c_str(), &info) == 0 || errno != ENOENT) return false;
  return settings::replace_file_atomically(strfullpath, joined_lines(lines), new_file_mode());
}

}  // namespace qorv
