// Fuzzes the qorv.ini reader and writer: any file must read without a crash and with values of at
// most 749 characters; a write must read back, leave every other readable entry as it was, and a
// refused write must leave the file untouched. Several entries written in one replace must lay
// the file out byte for byte as the same writes one by one.
//
// Input: the section, key and value to write (each ended by a backslash, as FuzzedDataProvider
// reads strings), then the bytes of qorv.ini; the last byte picks whether the written key is the
// one given, an entry already in the file, or one of the game's own keys.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "settings/ini.h"
#include "settings/ini_line.h"

namespace {

namespace fs = std::filesystem;
using qorv::settings::same_name;
using qorv::settings::trim_blanks;

constexpr std::size_t kMaxValue = 749;
constexpr std::size_t kMaxProbes = 64;
constexpr std::size_t kGameKeys = 24;  // the first probes: Ballspeed, Ball, Paddle, Tempscore, 20 ranks

struct Entry {
  std::string section, key;
};

fs::path g_folder;
std::string g_path, g_path_one_by_one;

void remove_folder() {
  std::error_code ignored;
  fs::remove_all(g_folder, ignored);
}

std::string file_bytes(const std::string& path = g_path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void fail(const char* what, const Entry& entry, const std::string& want, const std::string& got) {
  std::fprintf(stderr, "round trip broken: %s [%s] %s: want \"%s\", got \"%s\"\n", what, entry.section.c_str(),
               entry.key.c_str(), want.c_str(), got.c_str());
  std::abort();
}

std::string read(const Entry& entry) {
  const std::string value = qorv::ReadINI(entry.section, entry.key, g_path);
  if (value.size() > kMaxValue) fail("value longer than 749", entry, "", value);
  return value;
}

// The game's keys, then every entry the file seems to hold (the key of each "key=value" line
// under the section above it), so that duplicates and odd names are probed too.
std::vector<Entry> probes_for(const std::string& file) {
  std::vector<Entry> probes = {
      {"Settings", "Ballspeed"}, {"Skins", "Ball"}, {"Skins", "Paddle"}, {"Scores", "Tempscore"}};
  for (int rank = 1; rank <= 10; ++rank) {
    probes.push_back({"Scores", "Score" + std::to_string(rank)});
    probes.push_back({"Names", "Score" + std::to_string(rank)});
  }
  std::string section;
  std::size_t start = 0;
  while (start <= file.size() && probes.size() < kMaxProbes) {
    std::size_t end = file.find_first_of("\r\n", start);
    if (end == std::string::npos) end = file.size();
    const qorv::settings::IniLine line =
        qorv::settings::classify_line(std::string_view(file).substr(start, end - start));
    if (line.kind == qorv::settings::LineKind::kSection) section = line.name;
    if (line.kind == qorv::settings::LineKind::kEntry) probes.push_back({section, std::string(line.name)});
    start = end + 1;
  }
  return probes;
}

bool same_entry(const Entry& a, const Entry& b) {
  return same_name(trim_blanks(a.section), trim_blanks(b.section)) && same_name(trim_blanks(a.key), trim_blanks(b.key));
}

bool breaks_line(const std::string& text) { return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

// The documented rules for what may be written: nothing that would not stay on its own line or
// could not be read back as the same name.
bool storable(const Entry& entry, const std::string& value) {
  const std::string_view section = trim_blanks(entry.section);
  const std::string_view key = trim_blanks(entry.key);
  return !breaks_line(entry.section) && section.find(']') == std::string_view::npos && !breaks_line(entry.key) &&
         !key.empty() && key.find('=') == std::string_view::npos && key.front() != '[' && !breaks_line(value);
}

// What a read gives for a written value: blanks around it dropped, one pair of double quotes
// removed, at most 749 characters.
std::string as_read_back(const std::string& value) {
  std::string_view text = trim_blanks(value);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return std::string(text.substr(0, kMaxValue));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // fuzz/run.sh points TMPDIR at a memory file system: the writer's fsync calls cost nothing there.
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/qorv-fuzz-ini-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  g_folder = pattern;
  g_path = (g_folder / "qorv.ini").string();
  g_path_one_by_one = (g_folder / "one-by-one.ini").string();
  std::atexit(remove_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int choice = input.ConsumeIntegralInRange<int>(0, 3);
  Entry written{input.ConsumeRandomLengthString(64), input.ConsumeRandomLengthString(64)};
  const std::string value = input.ConsumeRandomLengthString(1024);
  const std::string file = input.ConsumeRemainingBytesAsString();
  std::ofstream(g_path, std::ios::binary | std::ios::trunc) << file;

  const std::vector<Entry> probes = probes_for(file);
  if (choice == 1 && probes.size() > kGameKeys) {  // an entry found in the file
    written = probes[kGameKeys + value.size() % (probes.size() - kGameKeys)];
  } else if (choice == 2) {  // one of the game's keys
    written = probes[value.size() % kGameKeys];
  }

  std::vector<std::string> before;
  for (const Entry& probe : probes) before.push_back(read(probe));

  qorv::WriteINI(written.section, written.key, value, g_path);

  if (!storable(written, value)) {
    if (file_bytes() != file) fail("refused write changed the file", written, "", "");
  } else if (read(written) != as_read_back(value)) {
    fail("written value", written, as_read_back(value), read(written));
  }
  for (std::size_t i = 0; i < probes.size(); ++i) {
    if (same_entry(probes[i], written) && storable(written, value)) continue;
    if (read(probes[i]) != before[i]) fail("other entry changed", probes[i], before[i], read(probes[i]));
  }
  // Nothing but qorv.ini and its lock file may be left in the folder (no temporary file of the
  // atomic replace).
  for (const auto& item : fs::directory_iterator(g_folder)) {
    if (item.path() != g_path && item.path() != g_path_one_by_one && item.path().filename() != "qorv.ini.lock" &&
        item.path().filename() != "one-by-one.ini.lock")
      fail("file left behind", written, "", item.path().string());
  }

  // The same file again, and a row of entries on it (the written one, some the file holds or the
  // game's own, the written one once more): in one replace, and one by one in another file.
  std::vector<qorv::IniEntry> row = {{written.section, written.key, value}};
  for (std::size_t i = 0; i < 3 && i < value.size(); ++i) {
    const Entry& other = probes[static_cast<unsigned char>(value[i]) % probes.size()];
    row.push_back({other.section, other.key, std::to_string(i)});
  }
  row.push_back({written.section, written.key, "again"});
  std::ofstream(g_path, std::ios::binary | std::ios::trunc) << file;
  std::ofstream(g_path_one_by_one, std::ios::binary | std::ios::trunc) << file;
  const bool whole = static_cast<bool>(qorv::write_ini_entries(row, g_path));
  bool each = true;
  for (const qorv::IniEntry& e : row)
    each = static_cast<bool>(qorv::write_ini(e.section, e.key, e.value, g_path_one_by_one)) && each;
  if (whole && file_bytes() != file_bytes(g_path_one_by_one))
    fail("row in one replace", written, file_bytes(g_path_one_by_one), file_bytes());
  if (!whole && file_bytes() != file) fail("refused row changed the file", written, file, file_bytes());
  if (whole != each)
    fail("row and single writes disagree", written, each ? "stored" : "refused", whole ? "stored" : "refused");
  return 0;
}
