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
// - Every write holds the lock beside the file written (settings_lock.h) from reading the file to
//   renaming its replacement over it, so two copies of the game never undo each other's changes.
//   A write that would leave the file as it is takes no lock and writes nothing.
#include "settings/ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/file_replace.h"
#include "settings/ini_line.h"
#include "settings/ini_patch.h"
#include "settings/line_reader.h"
#include "settings/regular_file.h"
#include "settings/settings_lock.h"
#include "settings/unique_fd.h"

namespace qorv {
namespace {

using settings::classify_line;
using settings::Edit;
using settings::IniLine;
using settings::LineKind;
using settings::same_name;
using settings::trim_blanks;
using settings::UniqueFd;

// The game reads values through a 750-byte buffer: 749 characters and the terminating zero.
constexpr std::size_t kMaxValueLength = 749;

bool has_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

bool usable_path(const std::string& path) { return !path.empty() && !has_nul(path); }

// Like the Windows reader, a value wrapped in one pair of double quotes comes back without them,
// so a value can keep blanks at its ends by quoting them. Only double quotes are stripped: the
// game never writes quoted values, and names with apostrophes should come back as typed.
std::string_view unquote(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The entries as edits, names trimmed; fails naming the first that could never be read back as
// written.
IniWrite storable_edits(const std::vector<IniEntry>& entries, std::vector<Edit>& edits) {
  for (const IniEntry& entry : entries) {
    const std::string_view section = trim_blanks(entry.section);
    const std::string_view key = trim_blanks(entry.key);
    if (!settings::is_storable_section(section) || !settings::is_storable_key(key) ||
        !settings::is_storable_value(entry.value)) {
      // Appended piece by piece: GCC 12 takes "literal" + std::string for an overlapping copy
      // (-Wrestrict) once it is inlined into a Release build.
      std::string why = "[";
      why.append(section).append("] ").append(key).append(" would hold a line break or a NUL byte");
      return IniWrite::failed(std::move(why));
    }
    edits.push_back({std::string(section), std::string(key), entry.value});
  }
  return IniWrite::ok();
}

// The file a write really replaces: a chain of symbolic links the player may trust is followed to
// its end, so that the links survive.
IniWrite resolve_write_target(const std::string& path, std::string& target) {
  std::string why;
  if (!settings::follow_trusted_links(path, target, why)) return IniWrite::failed(why);
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0) {
    // A missing file is created, but not at the end of a link that leads nowhere; any other
    // failure stops the write.
    if (errno == ENOENT && target != path) return IniWrite::failed("it is a link that leads nowhere");
    return errno == ENOENT ? IniWrite::ok() : IniWrite::from_errno(errno);
  }
  if (!S_ISREG(info.st_mode)) return IniWrite::failed("it is not an ordinary file");
  return IniWrite::ok();
}

// A read-only settings file stays as it is, as it would with the Windows writer; the rename would
// otherwise get round its protection. Root may write any file, so for root the file's mode bits
// decide: a file nobody may write is read-only.
IniWrite check_writable(const std::string& target, const struct stat& info) {
  if (::geteuid() == 0) return (info.st_mode & 0222) != 0 ? IniWrite::ok() : IniWrite::from_errno(EACCES);
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return IniWrite::from_errno(errno);
  return IniWrite::ok();
}

// Files larger than this are always rewritten rather than compared first.
constexpr off_t kCompareLimit = 256 * 1024;

// Whether storing `edits` in `target` would leave it byte for byte as it is: then it needs
// neither the lock nor a write (the main menu writes back the ball speed it has just read at
// every start, while another copy may be holding the lock).
bool changes_nothing(const std::vector<Edit>& edits, const std::string& target) {
  struct stat info {};
  UniqueFd fd = settings::open_settings_file(target, info);
  if (!fd.valid() || info.st_size > kCompareLimit) return false;
  std::string old(static_cast<std::size_t>(info.st_size), '\0');
  if (::pread(fd.get(), old.data(), old.size(), 0) != static_cast<ssize_t>(old.size())) return false;
  settings::IniPatch patch(edits);
  settings::LineReader finder(fd.get(), settings::kLineCap);
  patch.place([&](std::string& text) { return finder.next(text); });
  if (finder.failed() || ::lseek(fd.get(), 0, SEEK_SET) != 0) return false;
  std::string patched;
  settings::FileSink sink(patched);
  settings::LineReader copier(fd.get(), settings::kLineCap);
  return patch.write(&copier, sink) && sink.flush() && patched == old;
}

enum class Existing { kRewrite, kRefuse };

// Stores `edits` in `target`, the file at the end of the links, in one replace; the caller holds
// the lock. The existing file is streamed through the temporary file twice over the open file
// (once to find the places, once to copy), so a file of any size is rewritten in bounded memory.
// Line ends become CRLF.
IniWrite store_edits(std::vector<Edit> edits, const std::string& target, Existing existing) {
  settings::IniPatch patch(std::move(edits));
  struct stat info {};
  UniqueFd fd = settings::open_settings_file(target, info);
  if (!fd.valid()) {
    // Something that is not a file stands under the name.
    if (errno != ENOENT) return IniWrite::failed("it is not an ordinary file");
    return settings::replace_file_atomically(target, {settings::kAsCreated, nullptr},
                                             [&](settings::FileSink& sink) { return patch.write(nullptr, sink); });
  }
  if (existing == Existing::kRefuse) return IniWrite::failed("it exists already");
  if (IniWrite writable = check_writable(target, info); !writable) return writable;
  settings::LineReader finder(fd.get(), settings::kLineCap);
  patch.place([&](std::string& text) { return finder.next(text); });
  if (finder.failed() || ::lseek(fd.get(), 0, SEEK_SET) != 0) return IniWrite::from_errno(errno);
  return settings::replace_file_atomically(target, {0, &info}, [&](settings::FileSink& sink) {
    settings::LineReader copier(fd.get(), settings::kLineCap);
    return patch.write(&copier, sink);
  });
}

// `fixed`: the entries do not depend on what the file holds, so a change that would leave the
// file as it is can be seen without the lock.
IniWrite locked_change(const std::string& path, const std::function<std::vector<IniEntry>()>& decide, Existing existing,
                       settings::LockWait wait, bool fixed = false) {
  if (!usable_path(path)) return IniWrite::failed("no settings file is known");
  // What can never be written leaves not even a lock file behind.
  struct stat standing {};
  if (::lstat(path.c_str(), &standing) == 0 && !S_ISREG(standing.st_mode) && !S_ISLNK(standing.st_mode))
    return IniWrite::failed("it is not an ordinary file");
  std::string target;
  if (IniWrite resolved = resolve_write_target(path, target); !resolved) return resolved;
  if (fixed) {
    std::vector<Edit> edits;
    if (storable_edits(decide(), edits) && changes_nothing(edits, target)) return IniWrite::ok();
  }
  // The lock stands beside the file finally written, so copies that reach it through different
  // links still exclude each other.
  const settings::SettingsLock lock(target, wait);
  if (!lock.held()) return lock.outcome();
  // The links must still lead where they led when the lock was chosen.
  std::string again;
  if (IniWrite resolved = resolve_write_target(path, again); !resolved) return resolved;
  if (again != target) return IniWrite::failed("its links changed while it was being written");
  const std::vector<IniEntry> entries = decide();
  if (entries.empty()) return IniWrite::ok();
  std::vector<Edit> edits;
  if (IniWrite storable = storable_edits(entries, edits); !storable) return storable;
  return store_edits(std::move(edits), target, existing);
}

IniSnapshot* g_snapshot = nullptr;

}  // namespace

bool FileExists(const std::string& path) {
  // A link counts as the file it leads to, if it may be followed.
  if (!usable_path(path) || !settings::untrusted_chain(path).empty()) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ReadINI(const std::string& section_name, const std::string& key_name, const std::string& path) {
  const std::string_view section = trim_blanks(section_name);
  const std::string_view key = trim_blanks(key_name);
  // A name the writer refuses can never be in the file.
  if (!settings::is_storable_section(section) || !settings::is_storable_key(key) || has_nul(path)) {
    return "";
  }
  UniqueFd own;
  int fd = -1;
  if (g_snapshot != nullptr && g_snapshot->path_ == path) {
    fd = g_snapshot->fd_.get();
    if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0) return "";
  } else {
    struct stat info {};
    own = settings::open_settings_file(path, info);
    if (!own.valid()) return "";
    fd = own.get();
  }

  settings::LineReader reader(fd, settings::kLineCap);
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

void WriteINI(const std::string& section_name, const std::string& key_name, const std::string& value,
              const std::string& path) {
  write_ini(section_name, key_name, value, path);
}

IniWrite write_ini(const std::string& section_name, const std::string& key_name, const std::string& value,
                   const std::string& path) {
  const std::vector<IniEntry> entries{{section_name, key_name, value}};
  return locked_change(
      path, [&entries] { return entries; }, Existing::kRewrite, settings::LockWait::kQuiet, true);
}

IniWrite write_ini_entries(const std::vector<IniEntry>& entries, const std::string& path) {
  return locked_change(
      path, [&entries] { return entries; }, Existing::kRewrite, settings::LockWait::kReported, true);
}

IniWrite change_ini(const std::string& path, const std::function<std::vector<IniEntry>()>& decide) {
  return locked_change(path, decide, Existing::kRewrite, settings::LockWait::kReported);
}

IniWrite create_ini(const std::vector<IniEntry>& entries, const std::string& path) {
  bool standing = false;
  const IniWrite created = locked_change(
      path,
      [&]() -> std::vector<IniEntry> {
        // Not even a dangling link may stand under the name.
        struct stat info {};
        standing = ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
        return standing ? std::vector<IniEntry>{} : entries;
      },
      Existing::kRefuse, settings::LockWait::kReported);
  return standing ? IniWrite::failed("a file stands under its name already") : created;
}

IniSnapshot::IniSnapshot(const std::string& path) : path_(path), outer_(g_snapshot) {
  struct stat info {};
  if (!has_nul(path)) fd_ = settings::open_settings_file(path, info);
  g_snapshot = this;
}

IniSnapshot::~IniSnapshot() { g_snapshot = outer_; }

}  // namespace qorv
