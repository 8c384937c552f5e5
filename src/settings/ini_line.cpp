// Line rules of qorv.ini shared by the reader and the writer.
#include "settings/ini_line.h"

#include <algorithm>

namespace qorv::settings {
namespace {

// Line ends never reach here: the line splitter has removed them.
constexpr std::string_view kBlanks = " \t\v\f";

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool breaks_line(std::string_view text) {
  // NUL is refused too: the classic profile routines take C strings and would cut the text there.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

std::string_view trim_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

IniLine classify_line(std::string_view line) {
  const std::string_view body = trim_blanks(line);
  if (body.empty()) return {LineKind::kBlank, {}, {}};
  if (body.front() == '[') {
    const std::string_view inner = body.substr(1);
    return {LineKind::kSection, trim_blanks(inner.substr(0, inner.find(']'))), {}};
  }
  const std::size_t eq = body.find('=');
  if (eq == std::string_view::npos) return {LineKind::kOther, {}, {}};
  return {LineKind::kEntry, trim_blanks(body.substr(0, eq)), trim_blanks(body.substr(eq + 1))};
}

bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool is_storable_section(std::string_view section) {
  return !breaks_line(section) && section.find(']') == std::string_view::npos;
}

bool is_storable_key(std::string_view key) {
  return !key.empty() && !breaks_line(key) && key.find('=') == std::string_view::npos && key.front() != '[';
}

bool is_storable_value(std::string_view value) { return !breaks_line(value); }

}  // namespace qorv::settings
