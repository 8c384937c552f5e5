// Splits an open file into lines through a fixed-size buffer, so any file is read in bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qorv::settings {

// LF, CRLF and a lone CR each end a line. A last line without a line end still counts. UTF-8
// byte-order marks before the first line are skipped.
class LineReader {
 public:
  // Lines longer than `line_cap` bytes are consumed whole but only their first `line_cap` bytes
  // are kept.
  LineReader(int fd, std::size_t line_cap);

  // The next line without its line end; false at the end of the file or after a read error.
  bool next(std::string& line);

  // The next line handed over in pieces as they come through the buffer, however long it is;
  // false at the end of the file or after a read error. `line_cap` does not apply.
  bool next_in_pieces(const std::function<void(std::string_view)>& piece);

  bool failed() const { return failed_; }
  std::uint64_t bytes_read() const { return bytes_read_; }

 private:
  bool fill();

  int fd_;
  std::size_t line_cap_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool skip_lf_ = false;  // the last line ended in CR: a following LF belongs to it
  bool eof_ = false;
  bool at_start_ = true;        // still before the first line, among byte-order marks
  std::size_t mark_bytes_ = 0;  // bytes of a byte-order mark matched so far
  bool failed_ = false;
  std::uint64_t bytes_read_ = 0;
};

}  // namespace qorv::settings
