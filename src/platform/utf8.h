// Stepping through UTF-8 text by characters (code points): the text box's caret and lengths, the
// text engine's runs of letters, the scenario runner's typing.
#pragma once

#include <cstddef>
#include <string_view>

namespace qorv::utf8 {

inline bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes of the character that starts at byte i (1 for a stray or cut byte).
inline std::size_t char_size(std::string_view s, std::size_t i) {
  std::size_t n = 1;
  while (i + n < s.size() && is_continuation(s[i + n])) ++n;
  return n;
}

// Number of characters.
inline std::size_t length(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += is_continuation(c) ? 0 : 1;
  return n;
}

// Byte offset of character `chars` (the end of the text when it has fewer).
inline std::size_t offset(std::string_view s, std::size_t chars) {
  std::size_t i = 0;
  for (std::size_t n = 0; i < s.size() && n < chars; ++n) i += char_size(s, i);
  return i;
}

// The code point of the character at byte i and its size in bytes; a malformed sequence reads as
// U+FFFD.
inline char32_t decode(std::string_view s, std::size_t i, std::size_t& size) {
  size = char_size(s, i);
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    size = 1;
    return b0;
  }
  const std::size_t want = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  if (want == 0 || size != want) return 0xFFFD;
  char32_t cp = b0 & (0x7F >> want);
  for (std::size_t k = 1; k < want; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

}  // namespace qorv::utf8
