// Where qorv.ini goes: the program's folder when a file can be created there, else the player's
// own folder, with the old qorv.ini carried over once. The decision runs in a child process
// without root's rights, so a read-only folder really is read-only.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "platform/app.h"
#include "platform/headless/headless_backend.h"
#include "platform/settings_folder.h"
#include "platform/system.h"

namespace qorv {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Runs `work` in a child process that, when the tests run as root, has become an ordinary user
// first; returns what `work` returned.
std::string run_unprivileged(const std::function<std::string()>& work) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(3);
    }
    const std::string result = work();
    const bool sent = ::write(pipe_fds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    ::_exit(sent ? 0 : 4);
  }
  ::close(pipe_fds[1]);
  std::string result;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
  return result;
}

// A program folder and a per-user folder, both reachable by the unprivileged child.
class SettingsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qorv-settings-folder-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    program_ = root_ / "program";
    user_ = root_ / "user";
    fs::create_directory(program_);
    fs::create_directory(user_);
    fs::permissions(root_, fs::perms::all);
    fs::permissions(program_, fs::perms::all);
    fs::permissions(user_, fs::perms::all);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(program_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
  }

  void make_program_folder_read_only() {
    fs::permissions(program_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  }

  // The folder chosen by an unprivileged player, and "+asked" when the per-user folder was asked for.
  std::string decide(const std::string& user_folder) {
    const std::string program = program_.string(), errors = (root_ / "stderr.txt").string();
    return run_unprivileged([program, user_folder, errors] {
      if (!std::freopen(errors.c_str(), "w", stderr)) return std::string("no stderr");
      bool asked = false;
      const std::string chosen = choose_settings_folder(program, "qorv.ini", [&](std::string& why) {
        if (user_folder.empty()) why = "no home";
        asked = true;
        return user_folder;
      });
      std::fflush(stderr);
      return chosen + (asked ? "+asked" : "");
    });
  }

  fs::path root_, program_, user_;
};

TEST_F(SettingsFolderTest, WritableProgramFolderKeepsTheSettingsAndLeavesNoTraceOfTheTest) {
  write_file(program_ / "qorv.ini", "[Settings]\r\nBALLSPEED=20\r\n");
  EXPECT_EQ(decide(user_.string()), program_.string());
  EXPECT_EQ(std::distance(fs::directory_iterator(program_), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::is_empty(user_));
}

TEST_F(SettingsFolderTest, ReadOnlySettingsFileInAWritableFolderStaysInCharge) {
  write_file(program_ / "qorv.ini", "[Settings]\r\nBALLSPEED=33\r\n");
  fs::permissions(program_ / "qorv.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(decide(user_.string()), program_.string());
  EXPECT_TRUE(fs::is_empty(user_));
}

TEST_F(SettingsFolderTest, ReadOnlyProgramFolderMovesTheSettingsToThePlayersFolder) {
  make_program_folder_read_only();
  EXPECT_EQ(decide(user_.string()), user_.string() + "+asked");
  EXPECT_TRUE(fs::is_empty(user_));  // nothing to carry over
}

TEST_F(SettingsFolderTest, MissingProgramFolderMovesTheSettingsToThePlayersFolder) {
  fs::remove(program_);
  EXPECT_EQ(decide(user_.string()), user_.string() + "+asked");
}

// With nowhere to keep the file, the program's folder stays (the game then tells the player the
// file is missing) and one line says which folders were tried and why they failed.
TEST_F(SettingsFolderTest, WithNowhereToKeepTheSettingsOneLineSaysWhy) {
  make_program_folder_read_only();
  EXPECT_EQ(decide(""), program_.string() + "+asked");
  EXPECT_EQ(read_file(root_ / "stderr.txt"),
            std::string(program_invocation_short_name) +
                ": settings and scores cannot be kept: cannot create files in " + program_.string() +
                " (Permission denied), and the player's own folder is not usable (no home); " +
                "see README.md, \"Where settings and scores are kept\"\n");

  fs::permissions(user_, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(decide(user_.string()), program_.string() + "+asked");
  EXPECT_NE(read_file(root_ / "stderr.txt").find(", nor in " + user_.string() + " (Permission denied)"),
            std::string::npos);

  fs::permissions(program_, fs::perms::all);
  EXPECT_EQ(decide(user_.string()), program_.string());
  EXPECT_EQ(read_file(root_ / "stderr.txt"), "");
}

// Temporary files left by a write that was killed go at the next start, in the folder chosen.
TEST_F(SettingsFolderTest, LeftoversOfKilledWritesAreRemovedAtStart) {
  for (const fs::path& folder : {program_, user_}) {
    write_file(folder / "qorv.ini.tmp-k1ll3d", "[Sco");
    write_file(folder / "notes.tmp-k1ll3d", "mine");
  }
  EXPECT_EQ(decide(user_.string()), program_.string());
  EXPECT_FALSE(fs::exists(program_ / "qorv.ini.tmp-k1ll3d"));
  EXPECT_TRUE(fs::exists(program_ / "notes.tmp-k1ll3d"));
  write_file(program_ / "qorv.ini.tmp-k1ll3d", "[Sco");
  make_program_folder_read_only();
  EXPECT_EQ(decide(user_.string()), user_.string() + "+asked");
  EXPECT_FALSE(fs::exists(user_ / "qorv.ini.tmp-k1ll3d"));
  EXPECT_TRUE(fs::exists(user_ / "notes.tmp-k1ll3d"));
  EXPECT_TRUE(fs::exists(program_ / "qorv.ini.tmp-k1ll3d")) << "the folder not chosen is not touched";
}

TEST_F(SettingsFolderTest, OldSettingsAreCarriedOverOnceAndNeverOverwriteThePlayersFile) {
  const std::string old_scores = "[Scores]\r\nSCORE1=4200\r\n[Names]\r\nSCORE1=Ada\r\n";
  write_file(program_ / "qorv.ini", old_scores);
  make_program_folder_read_only();
  EXPECT_EQ(decide(user_.string()), user_.string() + "+asked");
  EXPECT_EQ(read_file(user_ / "qorv.ini"), old_scores);
  EXPECT_EQ(read_file(program_ / "qorv.ini"), old_scores);
  EXPECT_EQ(names_in(user_), (std::set<std::string>{"qorv.ini", "qorv.ini.lock"}));  // no temporary left

  // Next start: the player's own file has moved on and must win over the old one.
  const std::string newer = "[Scores]\r\nSCORE1=9000\r\n";
  write_file(user_ / "qorv.ini", newer);
  EXPECT_EQ(decide(user_.string()), user_.string() + "+asked");
  EXPECT_EQ(read_file(user_ / "qorv.ini"), newer);
}

TEST_F(SettingsFolderTest, AFolderNamedLikeTheSettingsFileIsNotCarriedOver) {
  fs::create_directory(program_ / "qorv.ini");
  make_program_folder_read_only();
  EXPECT_EQ(decide(user_.string()), user_.string() + "+asked");
  EXPECT_TRUE(fs::is_empty(user_));
}

// An installed game keeps the settings in the player's folder even where it could write beside
// itself: run here as the tests' own user (root in CI, who can write anywhere). The old file
// comes along once, and nothing is created beside the program, not even a write test.
TEST_F(SettingsFolderTest, InstalledGameUsesThePlayersFolderEvenWhereItCouldWriteBesideItself) {
  const std::string old_scores = "[Scores]\r\nSCORE1=4200\r\n";
  write_file(program_ / "qorv.ini", old_scores);
  const auto user = [this](std::string&) { return user_.string(); };
  EXPECT_EQ(choose_settings_folder(program_.string(), "qorv.ini", user, SettingsHome::kPlayersFolder), user_.string());
  EXPECT_EQ(read_file(user_ / "qorv.ini"), old_scores);
  EXPECT_EQ(names_in(program_), std::set<std::string>{"qorv.ini"});
  EXPECT_EQ(names_in(user_), (std::set<std::string>{"qorv.ini", "qorv.ini.lock"}));
}

// The player's folder follows the XDG rules: only absolute paths count, so a relative or empty
// XDG_DATA_HOME or HOME never puts the scores under whatever folder the game was started in, nor at
// the root of the file system.
TEST_F(SettingsFolderTest, ThePlayersFolderComesOnlyFromAbsolutePaths) {
  const std::string data = (root_ / "data").string(), home = (root_ / "home").string(),
                    account = (root_ / "account").string(), data_slash = data + "/";
  const struct {
    const char* what;
    const char* xdg_data_home;
    const char* home;
    std::string account_home;
    std::string want;  // "" when there is none
  } cases[] = {
      {"XDG_DATA_HOME", data.c_str(), home.c_str(), account, data + "/Qorv2000/qorv2000/"},
      {"XDG_DATA_HOME with a slash at its end", data_slash.c_str(), home.c_str(), account,
       data + "/Qorv2000/qorv2000/"},
      {"relative XDG_DATA_HOME", "share", home.c_str(), account, home + "/.local/share/Qorv2000/qorv2000/"},
      {"empty XDG_DATA_HOME", "", home.c_str(), account, home + "/.local/share/Qorv2000/qorv2000/"},
      {"no XDG_DATA_HOME", nullptr, home.c_str(), account, home + "/.local/share/Qorv2000/qorv2000/"},
      {"relative HOME", nullptr, "home", account, account + "/.local/share/Qorv2000/qorv2000/"},
      {"empty HOME", "", "", account, account + "/.local/share/Qorv2000/qorv2000/"},
      {"nothing absolute at all", "x", "y", "z", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    const std::string got = data_folder_for({c.xdg_data_home, c.home, c.account_home}, why);
    EXPECT_EQ(got, c.want);
    if (c.want.empty()) {
      EXPECT_NE(why, "");
    } else {
      struct stat info {};
      ASSERT_EQ(::stat(c.want.c_str(), &info), 0);
      EXPECT_TRUE(S_ISDIR(info.st_mode));
      EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
  }
  EXPECT_FALSE(fs::exists("share")) << "a relative folder was created where the test runs";
}

TEST(SettingsFolder, HeadlessBackendUsesTheProgramFolderUntilToldOtherwise) {
  HeadlessBackend backend;
  app().set_backend(&backend);
  backend.set_program_folder("/opt/qorv2000/");
  EXPECT_EQ(SettingsFolder(), "/opt/qorv2000");
  backend.set_settings_folder("/home/ada/.local/share/Qorv2000/qorv2000/");
  EXPECT_EQ(SettingsFolder(), "/home/ada/.local/share/Qorv2000/qorv2000");
  EXPECT_EQ(AppPath(), "/opt/qorv2000");  // credits.txt is still read beside the program
  app().set_backend(nullptr);
}

}  // namespace
}  // namespace qorv
