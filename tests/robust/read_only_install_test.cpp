// The game run from a folder its player cannot write (a system-wide install): settings and scores
// go to the player's own folder, a new high score survives a restart, the program's folder is
// never touched, and a qorv.ini left beside the program is carried over once. When the tests run
// as root, the game runs as the user "nobody", for whom the folder really is read-only. The
// checkout may lie where "nobody" cannot enter (root's home): everything the child runs or reads
// is copied into the test's own folder first.
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "robust/script_run.h"
#include "settings/ini.h"

namespace qorv::robust {
namespace {

constexpr uid_t kNobody = 65534;

// Runs in the child before the game starts: an ordinary user with a home of its own, and the
// leak checker's suppressions from a copy that user can read.
void become_player(const fs::path& home, const std::string& lsan_options) {
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_DATA_HOME");
  if (!lsan_options.empty()) ::setenv("LSAN_OPTIONS", lsan_options.c_str(), 1);
  if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
    std::fprintf(stderr, "cannot run as the user nobody (%d): %s\n", kNobody, std::strerror(errno));
    ::_exit(125);
  }
}

// LSAN_OPTIONS with its suppressions file replaced by a copy in `folder` ("" when none is named).
std::string lsan_options_with_copy_in(const fs::path& folder) {
  const char* options = std::getenv("LSAN_OPTIONS");
  if (options == nullptr) return "";
  std::string text = options;
  const std::string key = "suppressions=";
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return text;
  const std::size_t start = at + key.size(), end = std::min(text.find(':', start), text.size());
  const fs::path copy = folder / "lsan.supp";
  std::error_code failed;
  fs::copy_file(text.substr(start, end - start), copy, fs::copy_options::overwrite_existing, failed);
  if (failed) return text;
  fs::permissions(copy, fs::perms(0644));
  return text.replace(start, end - start, copy.string());
}

class ReadOnlyInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = make_temp_folder("qorv-readonly");
    ASSERT_FALSE(root_.empty());
    program_ = root_ / "program";
    home_ = root_ / "home";
    scratch_ = root_ / "scratch";
    for (const fs::path& folder : {program_, home_, scratch_}) fs::create_directory(folder);
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(home_, fs::perms::all);
    fs::permissions(scratch_, fs::perms::all);
    fs::copy_file(QORV_CREDITS_FILE, program_ / "credits.txt");
    // The runner from the build folder, which the player may not be able to reach.
    tools_ = root_ / "tools";
    fs::create_directory(tools_);
    runner_ = tools_ / "qorv-script";
    fs::copy_file(QORV_SCRIPT_RUNNER, runner_);
    fs::permissions(runner_, fs::perms(0755));
    fs::permissions(tools_, fs::perms(0755));
    lsan_options_ = lsan_options_with_copy_in(tools_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(program_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
  }

  void make_program_read_only() {
    fs::permissions(program_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  }

  fs::path user_settings() const { return home_ / ".local/share/Qorv2000/qorv2000/qorv.ini"; }

  ScriptRun play(const std::string& script) {
    const fs::path home = home_;
    const std::string lsan = lsan_options_;
    return run_script(runner_.string(), program_, script, scratch_, [home, lsan] { become_player(home, lsan); });
  }

  // A won game worth 30050 points, entered under `name`.
  static std::string high_score_game(const std::string& name) {
    return "start\nmove Form2.Label6\nclick Form2.Label9\nexpect Form1.Visible true\nclick Form1.Image1 4000 3000\n"
           "passes 60\nset Form1.score 30000\nset Form1.level 5\nkey Form1 118\npasses 1\nget Form1.Tag\n"
           "get Form1.tempscores.Caption\ntype Form4 " +
           name + "\nkey Form4 13\nexpect Form6.Visible true\n";
  }
  static std::string board_after_restart() {
    return "start\nmove Form2.Label7\nclick Form2.Label11\nget Form6.level1.Caption\nget Form6.level2.Caption\n";
  }

  std::vector<std::string> program_files() const {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(program_)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_, program_, home_, scratch_, tools_, runner_;
  std::string lsan_options_;
};

TEST_F(ReadOnlyInstallTest, NewHighScoreIsKeptInThePlayersFolderAndSurvivesARestart) {
  make_program_read_only();
  const ScriptRun game = play(high_score_game("Rita"));
  ASSERT_TRUE(game.clean()) << game.report();
  EXPECT_EQ(game.got.at("Form1.Tag"), "score1");
  const std::string score = game.got.at("Form1.tempscores.Caption");

  EXPECT_EQ(program_files(), std::vector<std::string>{"credits.txt"});
  ASSERT_TRUE(fs::is_regular_file(user_settings()));
  EXPECT_EQ(ReadINI("Names", "Score1", user_settings().string()), "Rita");
  EXPECT_EQ(ReadINI("Scores", "Score1", user_settings().string()), score);
  EXPECT_EQ(ReadINI("Settings", "Ballspeed", user_settings().string()), "20");  // the start-up's defaults

  const ScriptRun restart = play(board_after_restart());
  ASSERT_TRUE(restart.clean()) << restart.report();
  EXPECT_EQ(restart.got.at("Form6.level1.Caption"), " 1. Rita - " + score);
  EXPECT_EQ(restart.got.at("Form6.level2.Caption"), " 2. Empty - 0");
}

TEST_F(ReadOnlyInstallTest, ScoresLeftBesideTheProgramAreCarriedOverAndLeftAsTheyWere) {
  const std::string old_file = "[Scores]\r\nSCORE1=40000\r\n[Names]\r\nSCORE1=Olga\r\n[Settings]\r\nBALLSPEED=35\r\n";
  write_bytes(program_ / "qorv.ini", old_file);
  make_program_read_only();

  const ScriptRun game = play(high_score_game("Rita") + "get Form1.ballspeed\n");
  ASSERT_TRUE(game.clean()) << game.report();
  EXPECT_EQ(game.got.at("Form1.Tag"), "score2");
  const std::string score = game.got.at("Form1.tempscores.Caption");

  EXPECT_EQ(read_bytes(program_ / "qorv.ini"), old_file);
  EXPECT_EQ(program_files(), (std::vector<std::string>{"credits.txt", "qorv.ini"}));
  const ScriptRun restart = play(board_after_restart() + "get Form2.HScroll1.Value\n");
  ASSERT_TRUE(restart.clean()) << restart.report();
  EXPECT_EQ(restart.got.at("Form6.level1.Caption"), " 1. Olga - 40000");
  EXPECT_EQ(restart.got.at("Form6.level2.Caption"), " 2. Rita - " + score);
  EXPECT_EQ(restart.got.at("Form2.HScroll1.Value"), "35");
}

// The real program on SDL (its dummy video driver): started from the read-only folder, its main
// menu writes the default settings into the player's folder.
TEST_F(ReadOnlyInstallTest, RealProgramWritesItsDefaultsIntoThePlayersFolder) {
  fs::copy_file(QORV_GAME, program_ / "qorv2000");
  make_program_read_only();
  const fs::path game = program_ / "qorv2000", home = home_, err_file = scratch_ / "game-err.txt";
  const pid_t child = ::fork();
  if (child == 0) {
    if (!freopen(err_file.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) ::_exit(126);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    become_player(home, lsan_options_);
    ::execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
    std::fprintf(stderr, "cannot run %s: %s\n", game.c_str(), std::strerror(errno));
    ::_exit(127);
  }
  // The defaults come as one whole file, the ball speed among them: once it reads back, all are there.
  bool written = false;
  for (int tries = 0; tries < 600 && !written; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    written = ReadINI("Settings", "Ballspeed", user_settings().string()) == "20";
  }
  ::kill(child, SIGTERM);
  int status = 0;
  for (int tries = 0; tries < 200 && ::waitpid(child, &status, WNOHANG) == 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (::waitpid(child, &status, WNOHANG) == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ADD_FAILURE() << "the game did not end on SIGTERM";
  }
  EXPECT_TRUE(written) << read_bytes(err_file);
  EXPECT_EQ(ReadINI("Names", "Score10", user_settings().string()), "Empty");
  EXPECT_EQ(program_files(), (std::vector<std::string>{"credits.txt", "qorv2000"}));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << read_bytes(err_file);
}

}  // namespace
}  // namespace qorv::robust
