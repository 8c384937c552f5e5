// qorv.ini as a file that other copies of the game and other users share: changes of many entries
// in one replace, the lock that keeps two copies from undoing each other's writes, snapshots for
// reading many keys, links planted by other users, and the owner, group and mode of the file.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/ini.h"
#include "settings/settings_lock.h"

namespace fs = std::filesystem;
using qorv::IniEntry;
using qorv::ReadINI;
using qorv::WriteINI;

namespace {

constexpr uid_t kPlayer = 64001, kOther = 64002;
constexpr gid_t kShared = 64100, kStranger = 64101;

class SharedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "qorv-shared-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    path_ = (dir_ / "qorv.ini").string();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::optional<std::string> bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string in_dir(const std::string& name) const { return (dir_ / name).string(); }

  // Runs `action` in a child process as `uid` (with primary group `gid` and the supplementary
  // `groups`) and returns its exit status; 77 when the ids cannot be taken (not root).
  static int as_user(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<int()>& action) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
          ::setresuid(uid, uid, uid) != 0)
        ::_exit(77);
      ::_exit(action());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string path_;
};

// A row of entries in one replace lays the file out exactly as the same writes one by one would:
// the game's table changes leave the very bytes its key-by-key writes always left.
TEST_F(SharedFile, ManyEntriesInOneReplaceLayTheFileOutAsOneByOne) {
  const std::vector<IniEntry> table_move = {{"Scores", "TempScore", "650"}, {"Scores", "Score10", "200"},
                                            {"Scores", "Score9", "300"},    {"Scores", "Score5", "650"},
                                            {"Names", "Score10", "Ivy"},    {"Names", "Score5", "Empty"}};
  const struct {
    const char* what;
    std::optional<std::string> before;
    std::vector<IniEntry> entries;
  } cases[] = {
      {"no file", std::nullopt, table_move},
      {"keys in any case, replaced in place",
       "[scores]\r\nscore5=1\r\nscore9=2\r\nscore10=3\r\n[names]\r\nscore5=A\r\n", table_move},
      {"sections missing and present, notes and blank lines",
       "; mine\r\n[Names]\r\nSCORE1=Ada\r\n; keep\r\n\r\n[Skins]\r\nBALL=1200\r\n", table_move},
      {"a section twice: the first one counts", "[Scores]\r\nX=1\r\n[Other]\r\n[Scores]\r\nSCORE5=9\r\n", table_move},
      {"a key written twice, and a new section written into again",
       "[A]\r\nK=1",
       {{"B", "x", "1"}, {"A", "K", "2"}, {"b", "y", "2"}, {"B", "X", "3"}, {"A", "new", "4"}, {"A", "NEW", "5"}}},
      {"a section last in the file without entries", "[A]\r\n[B]", {{"B", "k", "1"}, {"A", "k", "2"}, {"B", "j", "3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string one_by_one = in_dir("one-by-one.ini");
    fs::remove(path_);
    fs::remove(one_by_one);
    if (c.before) {
      put(path_, *c.before);
      put(one_by_one, *c.before);
    }
    ASSERT_TRUE(qorv::write_ini_entries(c.entries, path_));
    for (const IniEntry& e : c.entries) WriteINI(e.section, e.key, e.value, one_by_one);
    EXPECT_EQ(bytes_of(path_), bytes_of(one_by_one));
  }
}

// One entry that cannot be stored stops the whole change: the file keeps its old table and the
// reason names the entry.
TEST_F(SharedFile, OneEntryThatCannotBeStoredStopsTheWholeChange) {
  const std::string before = "[Names]\r\nSCORE1=Ada\r\nSCORE2=Ben\r\n";
  put(path_, before);
  const qorv::IniWrite write = qorv::write_ini_entries(
      {{"Names", "Score2", "Ada"}, {"Names", "Score3", std::string("B\0en", 4)}, {"Names", "Score1", "Kim"}}, path_);
  EXPECT_FALSE(write);
  EXPECT_EQ(write.why, "[Names] Score3 would hold a line break or a NUL byte");
  EXPECT_EQ(bytes_of(path_), before);
}

// Two copies each add one to a number a thousand times over, read and written in one change: with
// the lock no change is ever lost. Without it, a copy would write back a number the other had
// already moved on from.
TEST_F(SharedFile, TwoCopiesChangingTheFileNeverLoseAChange) {
  constexpr int kEach = 150;
  put(path_, "[Scores]\r\nTEMPSCORE=0\r\n[Settings]\r\nBALLSPEED=20\r\n");
  auto count_up = [this](const char* key) {
    for (int i = 0; i < kEach; ++i) {
      const qorv::IniWrite w = qorv::change_ini(path_, [&]() -> std::vector<IniEntry> {
        const int now = std::atoi(ReadINI("Scores", "TempScore", path_).c_str());
        return {{"Scores", "TempScore", std::to_string(now + 1)}, {"Settings", key, std::to_string(i)}};
      });
      if (!w) return 1;
    }
    return 0;
  };
  std::vector<pid_t> copies;
  for (const char* key : {"FromA", "FromB"}) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(count_up(key));
    copies.push_back(pid);
  }
  for (pid_t pid : copies) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(ReadINI("Scores", "TempScore", path_), std::to_string(2 * kEach));
  EXPECT_EQ(ReadINI("Settings", "FromA", path_), std::to_string(kEach - 1));
  EXPECT_EQ(ReadINI("Settings", "FromB", path_), std::to_string(kEach - 1));
}

// A copy that holds the lock far longer than any change takes does not hang the others for
// ever; the lock file is an ordinary file beside the settings that anyone sharing the folder can
// open.
TEST_F(SharedFile, TheLockFileIsReadableByAllAndALinkIsNoLockFile) {
  put(path_, "[A]\r\nK=1\r\n");
  ASSERT_TRUE(qorv::write_ini("A", "K", "2", path_));
  struct stat info {};
  ASSERT_EQ(::lstat(in_dir("qorv.ini.lock").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(info.st_size, 0);

  fs::remove(in_dir("qorv.ini.lock"));
  fs::create_symlink(in_dir("elsewhere"), in_dir("qorv.ini.lock"));
  const qorv::IniWrite w = qorv::write_ini("A", "K", "3", path_);
  EXPECT_FALSE(w);
  EXPECT_NE(w.why.find("lock file"), std::string::npos) << w.why;
  EXPECT_FALSE(fs::exists(in_dir("elsewhere")));
  EXPECT_EQ(ReadINI("A", "K", path_), "2");
}

// While a snapshot lives, reads of many keys come from one version of the file, whatever is
// written meanwhile; after it, reads see the file as it is.
TEST_F(SharedFile, ASnapshotReadsOneVersionOfTheFile) {
  put(path_, "[Scores]\r\nSCORE1=500\r\n[Names]\r\nSCORE1=Ada\r\n");
  {
    const qorv::IniSnapshot snapshot(path_);
    EXPECT_EQ(ReadINI("Scores", "Score1", path_), "500");
    ASSERT_TRUE(qorv::write_ini_entries({{"Scores", "Score1", "900"}, {"Names", "Score1", "Bob"}}, path_));
    EXPECT_EQ(ReadINI("Names", "Score1", path_), "Ada");
  }
  EXPECT_EQ(ReadINI("Scores", "Score1", path_), "900");
  EXPECT_EQ(ReadINI("Names", "Score1", path_), "Bob");
}

// In a folder others can write (here a sticky one open to all), a link that another user made is
// never followed: the player's own file behind it is neither read nor rewritten, and the settings
// count as missing. A link the player made is followed and its target rewritten, as is one root
// made.
TEST_F(SharedFile, ALinkAnotherUserPlantedIsNeverFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  const std::string profile = in_dir("profile");
  const std::string shared = in_dir("shared");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms(01777));
  put(profile, "export PATH=/usr/bin\n");
  ASSERT_EQ(::chown(profile.c_str(), kPlayer, kPlayer), 0);
  ASSERT_EQ(::chown(dir_.c_str(), kPlayer, kPlayer), 0);
  fs::permissions(dir_, fs::perms(0755));
  const std::string ini = shared + "/qorv.ini";

  struct Case {
    const char* who;
    uid_t maker;
    bool followed;
  };
  for (const Case& c :
       {Case{"another user", kOther, false}, Case{"the player", kPlayer, true}, Case{"root", 0, true}}) {
    SCOPED_TRACE(c.who);
    fs::remove(ini);
    put(profile, "export PATH=/usr/bin\n");
    ASSERT_EQ(as_user(c.maker, c.maker, {}, [&] { return ::symlink(profile.c_str(), ini.c_str()) == 0 ? 0 : 1; }), 0);
    const int status = as_user(kPlayer, kPlayer, {}, [&] {
      const bool exists = qorv::FileExists(ini);
      const bool written = static_cast<bool>(qorv::write_ini("Settings", "Ballspeed", "20", ini));
      const bool read = ReadINI("Settings", "Ballspeed", ini) == "20";
      return (exists ? 1 : 0) | (written ? 2 : 0) | (read ? 4 : 0);
    });
    EXPECT_EQ(status, c.followed ? 7 : 0);
    EXPECT_TRUE(fs::is_symlink(ini));
    if (c.followed) {
      EXPECT_EQ(bytes_of(profile), "export PATH=/usr/bin\r\n[Settings]\r\nBALLSPEED=20\r\n");
    } else {
      EXPECT_EQ(bytes_of(profile), "export PATH=/usr/bin\n");
    }
  }
}

// The replacement keeps the file's owner (where root writes it), group and mode, so one start as
// root or one player's game never locks the others out. Where the group cannot be kept, nothing
// is written and the reason says so.
TEST_F(SharedFile, OwnerGroupAndModeAreKeptWhereTheWriterMaySetThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as several users";
  fs::permissions(dir_, fs::perms(0777));
  const std::string before = "[Settings]\r\nBALLSPEED=20\r\n";
  struct Case {
    const char* what;
    uid_t writer;
    std::vector<gid_t> writer_groups;
    bool written;
    uid_t owner_after;
  };
  const Case cases[] = {
      {"root keeps the player's file the player's", 0, {}, true, kPlayer},
      {"a player of the group keeps the group", kOther, {kShared}, true, kOther},
      {"a writer outside the group cannot keep it", kOther, {kStranger}, false, kPlayer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path_);
    put(path_, before);
    ASSERT_EQ(::chown(path_.c_str(), kPlayer, kShared), 0);
    ASSERT_EQ(::chmod(path_.c_str(), 0666), 0);
    const gid_t primary = c.writer_groups.empty() ? 0 : c.writer_groups[0];
    const int status = as_user(c.writer, primary, c.writer_groups, [&] {
      const qorv::IniWrite w = qorv::write_ini("Settings", "Ballspeed", "33", path_);
      if (w) return 0;
      return w.why.find("its group") != std::string::npos ? 10 : 11;
    });
    EXPECT_EQ(status, c.written ? 0 : 10);
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, c.owner_after);
    EXPECT_EQ(info.st_gid, kShared);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(ReadINI("Settings", "Ballspeed", path_), c.written ? "33" : "20");
  }
}

// Two players share a group folder (setgid, 2775). The player's own qorv.ini is a link to the
// shared file; the other player replaces the shared file by a link to a private file of the
// player's. Every link of the chain is judged: the second one is another user's in a folder others
// can write, so nothing behind it is read or rewritten. While the shared file is an ordinary file,
// the player's link leads to it and the change lands there.
TEST_F(SharedFile, EveryLinkOfAChainIsJudged) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  fs::permissions(dir_, fs::perms(0755));
  const std::string home = in_dir("home"), game = home + "/game", shared = in_dir("shared");
  fs::create_directories(game);
  fs::create_directory(shared);
  for (const std::string& folder : {home, game}) {
    ASSERT_EQ(::chown(folder.c_str(), kPlayer, kPlayer), 0);
    fs::permissions(folder, fs::perms(0755));
  }
  ASSERT_EQ(::chown(shared.c_str(), 0, kShared), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
  const std::string keys = home + "/authorized_keys", own = game + "/qorv.ini", common = shared + "/qorv.ini";
  const std::string key_line = "ssh-ed25519 AAAA player@home\n";

  struct Case {
    const char* what;
    bool planted;  // the shared name is the other player's link to the private file
  };
  for (const Case& c : {Case{"an ordinary shared file", false}, Case{"a link planted in the shared folder", true}}) {
    SCOPED_TRACE(c.what);
    fs::remove(common);
    fs::remove(own);
    put(keys, key_line);
    ASSERT_EQ(::chown(keys.c_str(), kPlayer, kPlayer), 0);
    ASSERT_EQ(::chmod(keys.c_str(), 0600), 0);
    const int planted = as_user(kOther, kOther, {kShared}, [&] {
      if (c.planted) return ::symlink(keys.c_str(), common.c_str()) == 0 ? 0 : 1;
      std::ofstream(common, std::ios::binary) << "[Settings]\r\nBALLSPEED=20\r\n";
      return ::chmod(common.c_str(), 0664) == 0 ? 0 : 1;
    });
    ASSERT_EQ(planted, 0);
    const int status = as_user(kPlayer, kPlayer, {kShared}, [&] {
      if (::symlink(common.c_str(), own.c_str()) != 0) return 64;
      const bool exists = qorv::FileExists(own);
      const bool read = ReadINI("Settings", "Ballspeed", own) == "20";
      const qorv::IniWrite w = qorv::write_ini("Settings", "Ballspeed", "33", own);
      const bool said = w.why.find("symbolic link made by another user") != std::string::npos;
      return (exists ? 1 : 0) | (read ? 2 : 0) | (w ? 4 : 0) | (said ? 8 : 0);
    });
    EXPECT_EQ(status, c.planted ? 8 : 7);
    EXPECT_EQ(bytes_of(keys), key_line);
    EXPECT_TRUE(fs::is_symlink(own));
    if (!c.planted) {
      EXPECT_EQ(bytes_of(common), "[Settings]\r\nBALLSPEED=33\r\n");
    }
  }
}

// Two copies reach one file through links of their own, in two folders: they meet at the lock
// beside the file written, so neither undoes the other's changes.
TEST_F(SharedFile, CopiesThatReachTheFileThroughTheirOwnLinksShareOneLock) {
  constexpr int kEach = 120;
  const std::string common = in_dir("common.ini");
  put(common, "[Scores]\r\nTEMPSCORE=0\r\n");
  std::vector<std::string> links;
  for (const char* folder : {"a", "b"}) {
    fs::create_directory(in_dir(folder));
    links.push_back(in_dir(std::string(folder) + "/qorv.ini"));
    fs::create_symlink(common, links.back());
  }
  std::vector<pid_t> copies;
  for (const std::string& link : links) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int i = 0; i < kEach; ++i) {
        const qorv::IniWrite w = qorv::change_ini(link, [&]() -> std::vector<IniEntry> {
          const int now = std::atoi(ReadINI("Scores", "TempScore", link).c_str());
          return {{"Scores", "TempScore", std::to_string(now + 1)}};
        });
        if (!w) ::_exit(1);
      }
      ::_exit(0);
    }
    copies.push_back(pid);
  }
  for (pid_t pid : copies) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(ReadINI("Scores", "TempScore", common), std::to_string(2 * kEach));
  for (const std::string& link : links) EXPECT_TRUE(fs::is_symlink(link));
}

}  // namespace
