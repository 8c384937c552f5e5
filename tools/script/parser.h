// Reading scenario scripts: lines of blank-separated tokens, double-quoted tokens with \" and
// \\ escapes, '#' comments outside quotes; and splitting names like Form1.block(7).Visible.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qorv::script {

struct Line {
  int number = 0;  // 1-based line number in the script
  std::vector<std::string> tokens;
};

struct ParseError {
  int line = 0;
  std::string reason;
};

// Splits a script into its command lines; blank and comment-only lines are left out.
// On a malformed line (an unterminated quote) returns the error instead.
struct ParsedScript {
  std::vector<Line> lines;
  std::optional<ParseError> error;
};
ParsedScript parse_script(const std::string& text);

// One part of a dotted name: "block(7)" is name "block" with index 7; index -1 when absent.
struct NamePart {
  std::string name;
  int index = -1;
};
// Splits "Form1.block(7).Visible" into its parts; nullopt when a part is malformed.
std::optional<std::vector<NamePart>> split_name(const std::string& name);

// A key for `key`: a key code 0..65535 as a number, or a key's name ("F7", "Escape", "Return",
// "Enter", "Tab", "Space", "Back", "Backspace", "Delete", "Insert", "Home", "End", "PageUp",
// "PageDown", "Left", "Up", "Right", "Down", "A".."Z"), in any letter case. nullopt otherwise.
std::optional<int> parse_key(const std::string& text);

// A shift state for `key`: a number 0..7 (1 Shift, 2 Ctrl, 4 Alt, added up) or the names joined
// by '+' ("Ctrl+Shift"), in any letter case. nullopt otherwise.
std::optional<int> parse_shift(const std::string& text);

}  // namespace qorv::script
