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
#include "settings/unique_fd.h"

namespace qorv {
namespace {

using settings::classify_line;
using settings::IniLine;
using settings::LineKind;
using settings::same_name;
using settings::trim_blanks;

// The game reads values through a 750-byte buffer: 749 characters and the terminating zero.
constexpr std::size_t kMaxValueLength = 749;

// The game's own file is a few hundred bytes. A larger file cannot be one it wrote, so a write
// leaves such a file alone instead of loading and rewriting it.
constexpr std::uint64_t kMaxRewriteSize = 1024 * 1024;

bool has_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// Opens `path` for reading only when it is an ordinary file. O_NONBLOCK keeps a FIFO placed
// under the name from blocking the open; it changes nothing for ordinary files.
settings::UniqueFd open_regular_file(const std::string& path, struct stat& info) {
  settings::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.valid() && (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))) {
    fd.reset();
    errno = EINVAL;  // callers tell "missing" (ENOENT) from "there but unusable"
  }
  return fd;
}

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

// Puts the entry into `lines`: over the key's first line in the first section of that name, else
// after that section's last entry (before its trailing blank lines and notes), else as a new
// section at the end of the file.
void put_entry(std::vector<std::string>& lines, std::string_view section, std::string_view key,
               std::string_view value) {
  bool in_section = false;
  std::size_t insert_at = 0;
  bool section_found = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Parse the same bounded prefix the reader sees, so both agree on every line.
    const IniLine line = classify_line(std::string_view(lines[i]).substr(0, settings::kLineCap));
    if (line.kind == LineKind::kSection) {
      if (in_section) break;
      if (same_name(line.name, section)) {
        in_section = section_found = true;
        insert_at = i + 1;
      }
    } else if (in_section && line.kind == LineKind::kEntry) {
      if (same_name(line.name, key)) {
        lines[i] = entry_line(key, value);
        return;
      }
      insert_at = i + 1;
    }
  }
  if (section_found) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry_line(key, value));
    return;
  }
  std::string header(1, '[');
  header.append(section);
  header += ']';
  lines.push_back(std::move(header));
  lines.push_back(entry_line(key, value));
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

// Loads the lines of an existing target, or nothing for a missing one, and the mode the new file
// gets. False when the file must not be rewritten.
bool load_for_rewrite(const std::string& target, std::vector<std::string>& lines, mode_t& mode) {
  struct stat info {};
  settings::UniqueFd fd = open_regular_file(target, info);
  if (!fd.valid()) {
    if (errno != ENOENT) return false;
    // A new file gets the mode an ordinary create would give it. umask() can only be read by
    // setting it; the game touches the file from its one thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
    return true;
  }
  // A read-only settings file stays as it is, as it would with the Windows writer; the rename
  // would otherwise get round its protection.
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > kMaxRewriteSize ||
      ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return false;
  }
  mode = info.st_mode & 07777;
  // The size is checked again while reading, in case the file grew after the fstat.
  settings::LineReader reader(fd.get(), kMaxRewriteSize);
  std::string line;
  while (reader.bytes_read() <= kMaxRewriteSize && reader.next(line)) lines.push_back(line);
  return !reader.failed() && reader.bytes_read() <= kMaxRewriteSize;
}

}  // namespace

bool FileExists(const std::string& FileNa) {
  // stat() follows symbolic links, so a link to an ordinary file counts as that file.
  struct stat info {};
  return !FileNa.empty() && !has_nul(FileNa) && ::stat(FileNa.c_str(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

std::string ReadINI(const std::string& strsection, const std::string& strkey,
                    const std::string& strfullpath) {
  const std::string_view section = trim_blanks(strsection);
  const std::string_view key = trim_blanks(strkey);
  // A name the writer refuses can never be in the file.
  if (!settings::is_storable_section(section) || !settings::is_storable_key(key) ||
      has_nul(strfullpath)) {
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

void WriteINI(const std::string& strsection, const std::string& strkey,
              const std::string& strkeyvalue, const std::string& strfullpath) {
  const std::string_view section = trim_blanks(strsection);
  const std::string_view key = trim_blanks(strkey);
  // Refused names and values are dropped silently, like every other failed write.
  if (!settings::is_storable_section(section) || !settings::is_storable_key(key) ||
      !settings::is_storable_value(strkeyvalue) || strfullpath.empty() || has_nul(strfullpath)) {
    return;
  }
  std::string target;
  std::vector<std::string> lines;
  mode_t mode = 0;
  if (!resolve_write_target(strfullpath, target) || !load_for_rewrite(target, lines, mode)) return;

  put_entry(lines, section, key, strkeyvalue);
  std::string content;
  for (const std::string& line : lines) {
    content += line;
    content += "\r\n";
  }
  settings::replace_file_atomically(target, content, mode);
}

}  // namespace qorv
