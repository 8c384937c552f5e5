// Crash safety of the high-score table: the whole game (qorv-script on the headless backend) plays
// game after game into one qorv.ini (rankings, names, Clear on the board) and is killed with
// SIGKILL at a random moment, many times over, half of the runs on a slow disk (every fsync held
// back by strace) so that kills land inside the waits for the disk as well. After each kill the
// table must be one the game passed through: every name beside its own score, no score doubled or
// lost. The temporary file a kill may leave goes at the next start.
//
//   table_kill_test --runner QORV_SCRIPT [--kills N] [--seed S] [--slow-fsync-us U]
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "settings/file_replace.h"
#include "settings/ini.h"

namespace {

namespace fs = std::filesystem;

// A place of the table: its score and the name beside it.
using Place = std::pair<int, std::string>;
using Table = std::vector<Place>;  // ranks 1 to 10

// A name that says whose score it is: any name found beside another score is a fault.
std::string name_for(int score) { return "P" + std::to_string(score); }

Table starting_table() {
  Table t;
  for (int rank = 1; rank <= 10; ++rank) t.push_back({1100 - 100 * rank, name_for(1100 - 100 * rank)});
  return t;
}

std::string ini_text(const Table& t) {
  std::string text = "[Scores]\r\n";
  for (std::size_t i = 0; i < t.size(); ++i)
    text += "SCORE" + std::to_string(i + 1) + "=" + std::to_string(t[i].first) + "\r\n";
  text += "[Names]\r\n";
  for (std::size_t i = 0; i < t.size(); ++i) text += "SCORE" + std::to_string(i + 1) + "=" + t[i].second + "\r\n";
  return text + "[Skins]\r\nBALL=1200\r\nPADDLE=Paddle1\r\n[Settings]\r\nBALLSPEED=20\r\n";
}

// The ranking rule on its own: a positive score that equals no stored one takes the first place
// whose score it reaches.
int place_for(const Table& t, int score) {
  if (score <= 0) return 0;
  for (const Place& p : t)
    if (p.first == score) return 0;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i].first <= score) return static_cast<int>(i) + 1;
  return 0;
}

// One session of play and every table the file may show while it runs, in order.
struct Session {
  std::string script;
  std::vector<Table> tables;
};

Session make_session(std::mt19937& random) {
  Session s;
  Table t = starting_table();
  s.tables.push_back(t);
  s.script = "start\n";
  for (int step = 0; step < 10; ++step) {
    if (random() % 6 == 0) {
      // High Scores from the menu, Clear answered Yes and OK, back to the menu.
      s.script +=
          "move Form2.Label7\nclick Form2.Label11\nmove Form6.Label7\nanswer 6\nanswer 1\nclick Form6.Label11\n"
          "move Form6.Label8\nclick Form6.Label10\n";
      t.assign(10, {0, "Empty"});
      s.tables.push_back(t);
      continue;
    }
    // Scores near the table's own, ties with it and scores of nothing among them.
    const int finished = static_cast<int>(random() % 23) * 50 - 50;
    const int place = place_for(t, finished);
    s.script += "move Form2.Label6\nclick Form2.Label9\nset Form1.score " + std::to_string(finished - 50) +
                "\nset Form1.level 5\nkey Form1 F7\n";
    if (place == 0) {
      s.script += "expect Form1.Tag \"\"\nmove Form4.Label3\nclick Form4.Label4\n";
      continue;
    }
    s.script += "expect Form1.Tag score" + std::to_string(place) + "\n";
    t.insert(t.begin() + (place - 1), {finished, "Empty"});
    t.pop_back();
    s.tables.push_back(t);
    s.script += "type Form4 " + name_for(finished) + "\nkey Form4 Return\nmove Form6.Label8\nclick Form6.Label10\n";
    t[static_cast<std::size_t>(place - 1)].second = name_for(finished);
    s.tables.push_back(t);
  }
  s.script += "expect Form2.Visible true\n";
  return s;
}

Table read_table(const std::string& path) {
  Table t;
  for (int rank = 1; rank <= 10; ++rank) {
    const std::string key = "Score" + std::to_string(rank);
    const std::string score = qorv::ReadINI("Scores", key, path);
    t.push_back({score.empty() ? -99999 : std::atoi(score.c_str()), qorv::ReadINI("Names", key, path)});
  }
  return t;
}

std::string describe(const Table& t) {
  std::string text;
  for (const Place& p : t) text += " " + std::to_string(p.first) + ":" + p.second;
  return text;
}

struct Options {
  std::string runner;
  int kills = 300;
  unsigned seed = std::random_device{}();
  int slow_fsync_us = 20000;
};

// Starts the runner on `script` in `dir` (under strace holding back every fsync when `slow`), in
// a process group of its own so that one kill ends the tracer and the game together.
pid_t start_runner(const Options& o, const fs::path& dir, bool slow) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::setpgid(0, 0);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
  // The game is killed, never ends: nothing to learn from a leak check (which ptrace also stops).
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  const std::string dir_text = dir.string(), script = (dir / "play.qs").string();
  if (slow) {
    const std::string inject = "inject=fsync:delay_exit=" + std::to_string(o.slow_fsync_us);
    ::execlp("strace", "strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e", inject.c_str(),
             o.runner.c_str(), "--dir", dir_text.c_str(), script.c_str(), static_cast<char*>(nullptr));
  } else {
    ::execl(o.runner.c_str(), o.runner.c_str(), "--dir", dir_text.c_str(), script.c_str(), static_cast<char*>(nullptr));
  }
  ::_exit(127);
}

// Waits for the runner and every process it left (the tracee of a killed strace comes to us).
int reap_all(pid_t runner) {
  int runner_status = -1;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0) break;
    if (done == runner) runner_status = status;
  }
  return runner_status;
}

int run(const Options& o) {
  // Orphans of a killed strace are reaped here, never left running.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  std::string pattern = (fs::temp_directory_path() / "qorv-table-kill-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 2;
  const fs::path dir = pattern, ini = dir / "qorv.ini";
  std::mt19937 random(o.seed);
  std::printf("seed %u\n", o.seed);

  // How long a whole session takes, each way; and that it plays as foreseen to its end.
  std::chrono::microseconds whole[2];
  for (int slow = 0; slow < 2; ++slow) {
    Session s = make_session(random);
    std::ofstream(dir / "play.qs") << s.script;
    std::ofstream(ini, std::ios::binary) << ini_text(s.tables.front());
    const auto start = std::chrono::steady_clock::now();
    const int status = reap_all(start_runner(o, dir, slow != 0));
    whole[slow] = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || read_table(ini.string()) != s.tables.back()) {
      std::fprintf(stderr, "a session %s did not play as foreseen (status %d); the table:%s\n",
                   slow ? "on a slow disk" : "", status, describe(read_table(ini.string())).c_str());
      return 1;
    }
  }

  int survived = 0, leftovers = 0, untouched = 0, finished = 0;
  for (int kill = 0; kill < o.kills; ++kill) {
    const bool slow = kill % 2 == 1;
    Session s = make_session(random);
    for (const auto& item : fs::directory_iterator(dir)) fs::remove(item.path());
    std::ofstream(dir / "play.qs") << s.script;
    std::ofstream(ini, std::ios::binary) << ini_text(s.tables.front());
    const std::chrono::microseconds delay(random() % static_cast<unsigned>(whole[slow].count() + 1));
    const pid_t runner = start_runner(o, dir, slow);
    std::this_thread::sleep_for(delay);
    ::kill(-runner, SIGKILL);
    const int status = reap_all(runner);
    if (WIFEXITED(status)) ++finished;

    const Table left = read_table(ini.string());
    const auto at = std::find(s.tables.begin(), s.tables.end(), left);
    if (at == s.tables.end()) {
      std::fprintf(stderr, "kill %d (%s, %lld us): a table the game never made:%s\n", kill + 1,
                   slow ? "slow disk" : "fast disk", static_cast<long long>(delay.count()), describe(left).c_str());
      for (const Table& t : s.tables) std::fprintf(stderr, "  foreseen:%s\n", describe(t).c_str());
      std::ofstream(dir / "play.qs") << s.script;
      std::fprintf(stderr, "session kept in %s\n", dir.c_str());
      return 1;
    }
    if (at == s.tables.begin()) ++untouched;
    ++survived;
    leftovers += static_cast<int>(qorv::settings::remove_stale_temporaries(ini.string()).size());
    const std::set<std::string> allowed = {"qorv.ini", "qorv.ini.lock", "play.qs"};
    for (const auto& item : fs::directory_iterator(dir)) {
      if (!allowed.count(item.path().filename().string())) {
        std::fprintf(stderr, "kill %d: %s is left after the start-up clean-up\n", kill + 1, item.path().c_str());
        return 1;
      }
    }
  }
  std::printf(
      "kills survived: %d of %d (sessions of %lld ms, %lld ms on the slow disk); tables left unchanged: %d, "
      "sessions that ended before their kill: %d; temporary files left by a kill: %d, all removed by the next start\n",
      survived, o.kills, static_cast<long long>(whole[0].count() / 1000),
      static_cast<long long>(whole[1].count() / 1000), untouched, finished, leftovers);
  fs::remove_all(dir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--runner") o.runner = value;
    else if (option == "--kills") o.kills = std::max(1, std::atoi(value.c_str()));
    else if (option == "--seed") o.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    else if (option == "--slow-fsync-us") o.slow_fsync_us = std::atoi(value.c_str());
  }
  if (o.runner.empty()) {
    std::fprintf(stderr, "usage: table_kill_test --runner QORV_SCRIPT [--kills N] [--seed S] [--slow-fsync-us U]\n");
    return 2;
  }
  return run(o);
}
