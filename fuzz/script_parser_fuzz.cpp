// Fuzzes the qorv-script parser: any text parses without a crash; the lines it gives come in
// order with real line numbers; written back with every token quoted, they parse to the same
// tokens; and every name split into parts splits again the same way when joined back.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/parser.h"

namespace {

using qorv::script::NamePart;

// Aborting makes libFuzzer stop and keep the input that broke the rule; nothing after a failed
// check runs.
[[noreturn]] void fail(const char* what, int line) {
  std::fprintf(stderr, "script parser: %s (line %d)\n", what, line);
  std::abort();
}

// Only the quote and the backslash need escaping: a"b becomes "a\"b". An empty token becomes "",
// so it still stands as a token.
std::string quoted(const std::string& token) {
  std::string out = "\"";
  for (char c : token) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// A negative index means the part had none and adds no parentheses: a with -1 and b with 3 join to
// a.b(3).
std::string joined(const std::vector<NamePart>& parts) {
  std::string name;
  for (const NamePart& part : parts) {
    if (!name.empty()) name += '.';
    name += part.name;
    if (part.index >= 0) name += "(" + std::to_string(part.index) + ")";
  }
  return name;
}

// A token that is no name gives no parts and passes; one that splits must survive joining and
// splitting again.
void check_name(const std::string& token, int line) {
  const auto parts = qorv::script::split_name(token);
  if (!parts) return;
  if (parts->empty()) fail("a name split into no parts", line);
  for (const NamePart& part : *parts) {
    if (part.name.empty()) fail("an empty name part", line);
    if (part.index < -1 || part.index > 999999) fail("an index out of range", line);
  }
  const auto again = qorv::script::split_name(joined(*parts));
  // The sizes are compared first, so the loop below can index both lists by i.
  if (!again || again->size() != parts->size()) fail("a joined name splits differently", line);
  for (std::size_t i = 0; i < parts->size(); ++i) {
    if ((*again)[i].name != (*parts)[i].name || (*again)[i].index != (*parts)[i].index) {
      fail("a joined name splits differently", line);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const qorv::script::ParsedScript parsed = qorv::script::parse_script(text);

  // Starts at 1 because text without a newline is still one line; "a\nb" gives 2, the highest
  // number a line may carry.
  int line_count = 1;
  for (char c : text) line_count += c == '\n';
  int last = 0;
  for (const qorv::script::Line& line : parsed.lines) {
    if (line.number <= last || line.number > line_count) fail("line numbers out of order", line.number);
    if (line.tokens.empty()) fail("a line without tokens", line.number);
    last = line.number;
  }
  // An error has to lie below the last line given, so a line is never both returned and reported
  // as wrong.
  if (parsed.error && (parsed.error->line <= last || parsed.error->line > line_count)) {
    fail("error reported at an impossible line", parsed.error->line);
  }

  for (const qorv::script::Line& line : parsed.lines) {
    std::string rewritten;
    for (const std::string& token : line.tokens) {
      // Checked before rewriting, since a newline inside a token would spread the rewritten text
      // over two lines.
      if (token.find('\n') != std::string::npos) fail("a token spans lines", line.number);
      rewritten += quoted(token) + ' ';
      check_name(token, line.number);
    }
    const qorv::script::ParsedScript again = qorv::script::parse_script(rewritten);
    // The size is tested before lines[0] is touched, as a failed parse may give no lines.
    if (again.error || again.lines.size() != 1 || again.lines[0].tokens != line.tokens) {
      fail("quoted tokens do not parse back", line.number);
    }
  }
  return 0;
}
