// Bounded line splitting for qorv.ini.
#include "settings/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qorv::settings {
namespace {
constexpr std::size_t kBufferSize = 16 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

LineReader::LineReader(int fd, std::size_t line_cap) : fd_(fd), line_cap_(line_cap), buffer_(kBufferSize) {}

bool LineReader::fill() {
  if (eof_ || failed_) return false;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failed_ = true;
      return false;
    }
    if (got == 0) {
      eof_ = true;
      return false;
    }
    pos_ = 0;
    len_ = static_cast<std::size_t>(got);
    bytes_read_ += len_;
    return true;
  }
}

bool LineReader::next(std::string& line) {
  line.clear();
  return next_in_pieces(
      [&](std::string_view piece) { line.append(piece.substr(0, line_cap_ - std::min(line_cap_, line.size()))); });
}

bool LineReader::next_in_pieces(const std::function<void(std::string_view)>& piece) {
  bool started = false;
  for (;;) {
    if (pos_ == len_ && !fill()) {
      // The file ended inside what looked like a byte-order mark: those bytes are its last line.
      if (at_start_ && mark_bytes_ > 0 && !failed_) {
        at_start_ = false;
        piece(kByteOrderMark.substr(0, mark_bytes_));
        return true;
      }
      return started && !failed_;
    }
    if (skip_lf_) {
      skip_lf_ = false;
      if (buffer_[pos_] == '\n') {
        ++pos_;
        continue;
      }
    }
    // Byte-order marks that an editor put before the first line belong to no line: without this
    // the first section header would be hidden and its entries lost to the game. Every mark in a
    // row is skipped, not just one, since the writer leaves them all out: a file must read the
    // same before and after a write. A mark may straddle two reads of the buffer.
    if (at_start_) {
      while (pos_ < len_ && buffer_[pos_] == kByteOrderMark[mark_bytes_]) {
        ++pos_;
        mark_bytes_ = (mark_bytes_ + 1) % kByteOrderMark.size();
      }
      if (pos_ == len_) continue;
      at_start_ = false;
      if (mark_bytes_ > 0) {  // the start of a mark that is not one belongs to the line
        started = true;
        piece(kByteOrderMark.substr(0, mark_bytes_));
      }
    }
    started = true;
    std::size_t end = pos_;
    while (end < len_ && buffer_[end] != '\n' && buffer_[end] != '\r') ++end;
    piece(std::string_view(buffer_.data() + pos_, end - pos_));
    if (end == len_) {
      pos_ = end;
      continue;
    }
    skip_lf_ = buffer_[end] == '\r';
    pos_ = end + 1;
    return true;
  }
}

}  // namespace qorv::settings
