// Fuzzes the line reader the about box reads credits.txt with: any file splits into the lines a
// reader expects (LF, CRLF and lone CR end a line; a last line without an end counts; leading
// byte-order marks are dropped), each cut to the reader's longest line, with no line end left inside.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system.h"

namespace {

std::string g_folder;
std::string g_path;

void remove_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
}

std::vector<std::string> expected_lines(const std::string& text) {
  std::vector<std::string> lines;
  // Byte-order marks before the first line belong to no line, however many there are.
  std::size_t start = 0;
  while (text.compare(start, 3, "\xEF\xBB\xBF") == 0) start += 3;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, std::min(end - start, qorv::TextFile::kMaxLine)));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // fuzz/run.sh points TMPDIR at a memory file system: the writer's fsync calls cost nothing there.
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/qorv-fuzz-credits-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  g_folder = pattern;
  g_path = g_folder + "/credits.txt";
  std::atexit(remove_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(g_path, std::ios::binary | std::ios::trunc) << text;

  const std::vector<std::string> want = expected_lines(text);
  qorv::TextFile file;
  if (!file.open(g_path)) std::abort();
  std::size_t count = 0;
  while (!file.eof()) {
    const std::string line = file.line_input();
    if (count >= want.size() || line != want[count]) {
      std::fprintf(stderr, "credits line %zu read wrongly (%zu lines expected)\n", count + 1, want.size());
      std::abort();
    }
    ++count;
  }
  file.close();
  if (count != want.size()) {
    std::fprintf(stderr, "credits: %zu lines read, %zu expected\n", count, want.size());
    std::abort();
  }
  return 0;
}
