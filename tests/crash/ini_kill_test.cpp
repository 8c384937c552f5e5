// Crash safety of qorv.ini: a writer process keeps storing the game's keys with WriteINI and is
// killed with SIGKILL at a random moment, many times over. After each kill qorv.ini must parse,
// hold every key exactly once, and show the state after some whole number of writes: each key
// holds its old or its new value, never a mix, a torn line or a lost entry.
//
//   ini_kill_test [--kills N] [--seed S] [--dir DIR]   the test (default 300 kills, in a temp folder)
//   ini_kill_test --write PATH BASE                   the writer it starts and kills
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "settings/file_replace.h"
#include "settings/ini.h"

namespace {

namespace fs = std::filesystem;

struct Key {
  std::string section, key;
};

// The entries the game writes, in the order a fresh file gets them, plus the last game's score.
std::vector<Key> game_keys() {
  std::vector<Key> keys;
  for (int rank = 1; rank <= 10; ++rank) keys.push_back({"Scores", "Score" + std::to_string(rank)});
  for (int rank = 1; rank <= 10; ++rank) keys.push_back({"Names", "Score" + std::to_string(rank)});
  keys.push_back({"Skins", "Ball"});
  keys.push_back({"Skins", "Paddle"});
  keys.push_back({"Settings", "Ballspeed"});
  keys.push_back({"Scores", "TempScore"});
  return keys;
}

// The value key `index` holds in `round`. Its length changes from round to round so that the
// file's size, and the place of every later line, moves with each write.
std::string value_for(long round, std::size_t index) {
  const std::size_t filler = static_cast<std::size_t>(round * 37 + static_cast<long>(index) * 11) % 120;
  return std::to_string(round) + ":" + std::to_string(index) + ":" + std::string(filler, 'x');
}

// The round a value stands for, or -1 when it is not a value the writer could have written.
long round_of(const std::string& value, std::size_t index) {
  const std::size_t colon = value.find(':');
  if (colon == std::string::npos || colon == 0) return -1;
  char* end = nullptr;
  const long round = std::strtol(value.c_str(), &end, 10);
  if (end != value.c_str() + colon || round < 0) return -1;
  return value == value_for(round, index) ? round : -1;
}

// The writer: round after round, every key gets the round's value, one WriteINI at a time, as
// long as it lives. It says "ready" just before its first write.
int run_writer(const std::string& path, long base) {
  const std::vector<Key> keys = game_keys();
  if (::write(STDOUT_FILENO, "r", 1) != 1) return 1;
  for (long round = base + 1;; ++round) {
    for (std::size_t i = 0; i < keys.size(); ++i)
      qorv::WriteINI(keys[i].section, keys[i].key, value_for(round, i), path);
  }
}

// A file holding every key at `round`, laid out as the game's writer lays it out.
std::string full_file(long round) {
  const std::vector<Key> keys = game_keys();
  std::string text, section;
  std::vector<std::size_t> order(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) order[i] = i;
  // TempScore joins the other scores, as the first finished game puts it there.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    auto rank = [&](std::size_t i) { return keys[i].section == "Scores" ? 0 : 1 + (i >= 10) + (i >= 20) + (i >= 22); };
    return rank(a) < rank(b);
  });
  for (std::size_t i : order) {
    if (keys[i].section != section) text += "[" + (section = keys[i].section) + "]\r\n";
    std::string upper = keys[i].key;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    text += upper + "=" + value_for(round, i) + "\r\n";
  }
  return text;
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// How many "KEY=" lines of `section` the file holds for `key` (the writer upper-cases keys).
int lines_for(const std::string& text, const Key& key) {
  std::string upper = key.key;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::istringstream lines(text);
  std::string line, section;
  int count = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') section = line.substr(1, line.find(']') - 1);
    else if (section == key.section && line.rfind(upper + "=", 0) == 0) ++count;
  }
  return count;
}

// Checks the file left by a kill. `base` is the round the file started with (-1: no file).
// Returns the number of writes it shows as done, or -1 with the fault printed.
long check_file(const fs::path& path, long base) {
  const std::vector<Key> keys = game_keys();
  const std::size_t n = keys.size();
  if (!fs::exists(path)) {
    if (base < 0) return 0;  // killed before the first write created the file
    std::fprintf(stderr, "qorv.ini has vanished\n");
    return -1;
  }
  const std::string text = file_text(path);
  std::vector<long> rounds(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string value = qorv::ReadINI(keys[i].section, keys[i].key, path.string());
    rounds[i] = value.empty() ? -1 : round_of(value, i);
    const int lines = lines_for(text, keys[i]);
    if ((value.empty() ? 0 : 1) != lines || (!value.empty() && rounds[i] < 0)) {
      std::fprintf(stderr, "[%s] %s holds \"%s\" on %d lines\n", keys[i].section.c_str(), keys[i].key.c_str(),
                   value.c_str(), lines);
      return -1;
    }
  }
  // After j whole writes key i holds round base + (number of writes to it so far), or is absent
  // when the file started empty and it has not been written yet.
  const long most = *std::max_element(rounds.begin(), rounds.end());
  const long max_writes = (std::max(most, base) - base + 1) * static_cast<long>(n);
  for (long j = 0; j <= max_writes; ++j) {
    bool match = true;
    for (std::size_t i = 0; i < n && match; ++i) {
      const long writes_to_key = j / static_cast<long>(n) + (static_cast<long>(i) < j % static_cast<long>(n) ? 1 : 0);
      const long want = writes_to_key == 0 ? base : base + writes_to_key;
      match = rounds[i] == (want < 0 ? -1 : want);
    }
    if (match) return j;
  }
  std::fprintf(stderr, "qorv.ini mixes rounds:");
  for (long r : rounds) std::fprintf(stderr, " %ld", r);
  std::fprintf(stderr, " (started at round %ld)\n", base);
  return -1;
}

// Starts the writer, waits for its "ready", lets it run for `delay` and kills it.
bool write_and_kill(const std::string& self, const fs::path& path, long base, std::chrono::microseconds delay) {
  int ready[2];
  if (::pipe(ready) != 0) return false;
  const pid_t writer = ::fork();
  if (writer < 0) return false;
  if (writer == 0) {
    ::dup2(ready[1], STDOUT_FILENO);
    ::close(ready[0]);
    ::close(ready[1]);
    const std::string base_text = std::to_string(base);
    ::execl(self.c_str(), self.c_str(), "--write", path.c_str(), base_text.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  char byte = 0;
  const bool started = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  if (started) std::this_thread::sleep_for(delay);
  ::kill(writer, SIGKILL);
  int status = 0;
  ::waitpid(writer, &status, 0);
  return started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int run_test(const std::string& self, int kills, unsigned seed, fs::path dir) {
  const bool own_dir = dir.empty();
  if (own_dir) {
    std::string pattern = (fs::temp_directory_path() / "qorv-kill-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 2;
    dir = pattern;
  }
  const fs::path path = dir / "qorv.ini";
  const std::vector<Key> keys = game_keys();
  std::mt19937 random(seed);
  std::vector<long> writes_done;
  int leftovers = 0;
  for (int kill = 0; kill < kills; ++kill) {
    // Most runs start from a full file of some round; every tenth from no file at all.
    long base = -1;
    fs::remove(path);
    if (kill % 10 != 9) {
      base = static_cast<long>(random() % 1000);
      std::ofstream(path, std::ios::binary) << full_file(base);
    }
    // Writes take a few milliseconds each: kills fall anywhere in the first dozen or so.
    const std::chrono::microseconds delay(random() % 40000);
    if (!write_and_kill(self, path, base, delay)) {
      std::fprintf(stderr, "kill %d: the writer did not start or was not killed\n", kill + 1);
      return 1;
    }
    const long done = check_file(path, base);
    if (done < 0) {
      std::fprintf(stderr, "kill %d (seed %u, %lld us): qorv.ini damaged, kept in %s\n", kill + 1, seed,
                   static_cast<long long>(delay.count()), dir.c_str());
      return 1;
    }
    writes_done.push_back(done);
    // A kill between creating the temporary file and renaming it leaves the temporary behind;
    // it is never read, and the next start removes it.
    leftovers += static_cast<int>(qorv::settings::remove_stale_temporaries(path.string()).size());
    for (const auto& item : fs::directory_iterator(dir)) {
      if (item.path() != path && item.path().filename() != "qorv.ini.lock") {
        std::fprintf(stderr, "kill %d: %s is left after the start-up clean-up\n", kill + 1, item.path().c_str());
        return 1;
      }
    }
  }
  std::sort(writes_done.begin(), writes_done.end());
  std::printf(
      "kills survived: %d of %d; writes completed before a kill: min %ld, median %ld, max %ld; "
      "temporary files left by a kill: %d, all removed by the next start\n",
      kills, kills, writes_done.front(), writes_done[writes_done.size() / 2], writes_done.back(), leftovers);
  if (own_dir) fs::remove_all(dir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--write") return run_writer(argv[2], std::atol(argv[3]));
  int kills = 300;
  unsigned seed = std::random_device{}();
  fs::path dir;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--kills") kills = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    else if (option == "--dir") dir = argv[i + 1];
  }
  std::printf("seed %u\n", seed);
  return run_test(fs::canonical("/proc/self/exe").string(), kills, seed, dir);
}
