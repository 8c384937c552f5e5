// Tokenising scenario scripts and splitting names.
#include "script/parser.h"

#include <cctype>

#include "platform/value.h"

namespace qorv::script {

// Each kept line carries its number in the source text, so dropping blank and comment lines does
// not shift the numbers in the runner's messages. When error is set, lines still holds what came
// before the bad line, so a caller must look at error first, as Runner::run does.
ParsedScript parse_script(const std::string& text) {
  ParsedScript out;
  int number = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // A script with CRLF line ends would otherwise carry the '\r' into its last bare word.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line{number, {}};
    std::size_t i = 0;
    while (i < raw.size()) {
      const char c = raw[i];
      if (c == ' ' || c == '\t') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        // A quoted token is kept even when empty, so "" can be passed as an argument. It ends at
        // its closing quote: "a"b gives two tokens, a and b.
        std::string tok;
        ++i;
        bool closed = false;
        while (i < raw.size()) {
          if (raw[i] == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
            tok.push_back(raw[i + 1]);
            i += 2;
          } else if (raw[i] == '"') {
            closed = true;
            ++i;
            break;
          } else {
            tok.push_back(raw[i++]);
          }
        }
        if (!closed) {
          out.error = ParseError{number, "unterminated quote"};
          return out;
        }
        line.tokens.push_back(std::move(tok));
      } else {
        // Inside a bare word a quote is an ordinary character, but '#' ends the word and starts a
        // comment: x#y gives just x.
        std::string tok;
        while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '#') tok.push_back(raw[i++]);
        line.tokens.push_back(std::move(tok));
      }
    }
    if (!line.tokens.empty()) out.lines.push_back(std::move(line));
    if (end == text.size()) break;
  }
  return out;
}

std::optional<std::vector<NamePart>> split_name(const std::string& name) {
  std::vector<NamePart> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = name.find('.', start);
    std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    NamePart p;
    const std::size_t open = part.find('(');
    if (open != std::string::npos) {
      // The index must close the part and have at least one digit. For "block(7)" open is 5 and
      // the size 8, so 7 > 7 is false and it passes; for "block()" the size is 7, and 7 > 6
      // refuses it.
      if (part.back() != ')' || open + 2 > part.size() - 1) return std::nullopt;
      const std::string digits = part.substr(open + 1, part.size() - open - 2);
      // Six digits at most keep std::stoi below from throwing on a number too big for an int.
      if (digits.empty() || digits.size() > 6) return std::nullopt;
      for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      p.index = std::stoi(digits);
      part = part.substr(0, open);
    }
    // Catches an empty name, a leading, trailing or doubled dot, and an index with no name before
    // it, such as "(7)".
    if (part.empty()) return std::nullopt;
    for (char c : part)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
    p.name = std::move(part);
    parts.push_back(std::move(p));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A whole number of at most `max`, digits only.
std::optional<int> small_number(const std::string& text, int max) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  const int v = std::stoi(text);
  if (v > max) return std::nullopt;
  return v;
}

struct NamedKey {
  const char* name;  // lower case
  int code;
};

// parse_key lowers its text before comparing, so a name with a capital here would never match.
constexpr NamedKey kNamedKeys[] = {
    {"back", 8},  {"backspace", 8}, {"tab", 9},     {"return", 13},   {"enter", 13},  {"escape", 27},
    {"esc", 27},  {"space", 32},    {"pageup", 33}, {"pagedown", 34}, {"end", 35},    {"home", 36},
    {"left", 37}, {"up", 38},       {"right", 39},  {"down", 40},     {"insert", 45}, {"delete", 46},
};

}  // namespace

std::optional<int> parse_key(const std::string& text) {
  // Numbers are tried first, so "8" is key code 8 (Back), not the digit key.
  if (auto v = parse_integer(text)) {
    if (*v < 0 || *v > 0xFFFF) return std::nullopt;
    return static_cast<int>(*v);
  }
  const std::string name = lower(text);
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) return k.code;
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return 'A' + (name[0] - 'a');
  // F1 .. F24: 112 ..
  if (name.size() >= 2 && name[0] == 'f' && name[1] != '0')
    if (auto n = small_number(name.substr(1), 24); n && *n >= 1) return 111 + *n;
  return std::nullopt;
}

std::optional<int> parse_shift(const std::string& text) {
  if (auto v = parse_integer(text)) {
    if (*v < 0 || *v > 7) return std::nullopt;
    return static_cast<int>(*v);
  }
  int shift = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t plus = text.find('+', start);
    const std::string part = lower(text.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
    int bit = 0;
    if (part == "shift") bit = 1;
    else if (part == "ctrl") bit = 2;
    else if (part == "alt") bit = 4;
    // Refuses an unknown or empty name, and one given twice: "Ctrl+Shift" adds 2 and 1 to 3, while
    // "Ctrl+Ctrl" and "Ctrl+" fail.
    if (bit == 0 || (shift & bit)) return std::nullopt;
    shift |= bit;
    if (plus == std::string::npos) return shift;
    start = plus + 1;
  }
}

}  // namespace qorv::script
