// How one line of qorv.ini is understood: section header, entry, blank or anything else.
// Reader and writer share these rules so that what one writes the other finds again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qorv::settings {

// Only the first part of a very long line takes part in parsing; the rest is skipped, so a
// corrupt or binary file costs bounded memory.
inline constexpr std::size_t kLineCap = 64 * 1024;

enum class LineKind { kBlank, kSection, kEntry, kOther };

struct IniLine {
  LineKind kind = LineKind::kOther;
  std::string_view name;   // section name or key, blanks trimmed
  std::string_view value;  // entry value, blanks trimmed
};

// A line whose first non-blank character is '[' opens a section named by the text up to the first
// ']' (or the line's end). Otherwise a line holding '=' is an entry: the key is the text before
// the first '=', the value the rest. Blank lines and other lines carry nothing.
IniLine classify_line(std::string_view line);

std::string_view trim_blanks(std::string_view text);

// Names match without regard to ASCII letter case; other bytes (UTF-8) must match exactly.
bool same_name(std::string_view a, std::string_view b);

std::string ascii_upper(std::string_view text);

// Names that could never be read back as the same entry are refused rather than written: a line
// break would split the line (and could plant other keys), ']' would end a section name early,
// '=' would end a key early, and a key starting with '[' would read as a section header.
// Names are passed trimmed.
bool is_storable_section(std::string_view section);
bool is_storable_key(std::string_view key);
// A value is written unchanged, so it only has to stay on its own line.
bool is_storable_value(std::string_view value);

}  // namespace qorv::settings
