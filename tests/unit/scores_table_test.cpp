// The high-score table's changes on a real settings file: where a new entry moves the others, what
// Clear leaves, and that a change which cannot be made says so, with the place it would have
// taken, however the lock fails.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "scores/lock_wait.h"
#include "scores/score_table.h"
#include "settings/settings_lock.h"

namespace qorv {
namespace {

namespace fs = std::filesystem;
using namespace ini_schema;

std::string table_file(const std::vector<int>& scores, const std::vector<std::string>& names) {
  std::string text = "[Scores]\r\n";
  for (std::size_t i = 0; i < scores.size(); ++i)
    text += "SCORE" + std::to_string(i + 1) + "=" + std::to_string(scores[i]) + "\r\n";
  text += "[Names]\r\n";
  for (std::size_t i = 0; i < names.size(); ++i) text += "SCORE" + std::to_string(i + 1) + "=" + names[i] + "\r\n";
  return text + "[Settings]\r\nBALLSPEED=20\r\n";
}

const std::vector<std::string> kNoNames(10, "Empty");

class ScoreTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qorv-table-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "qorv.ini").string();
  }
  void TearDown() override {
    settings::set_busy_handler(nullptr);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  void put(const std::string& bytes) const { std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes; }
  std::string bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string lock_file() const { return path_ + ".lock"; }

  fs::path dir_;
  std::string path_;
};

// A new entry at a rank: the ranks above keep theirs, the ones below each move one place down (the
// last drops out), written from the bottom up and ending with the rank itself.
TEST_F(ScoreTableTest, InsertAtRankMovesTheLowerRanksDown) {
  TableColumn names;
  for (int rank = 1; rank <= kRanks; ++rank) names[static_cast<std::size_t>(rank - 1)] = "N" + std::to_string(rank);
  for (int place : {1, 5, 10}) {
    SCOPED_TRACE(place);
    const std::vector<IniEntry> writes = insert_at_rank(kNames, place, "New", names);
    ASSERT_EQ(writes.size(), static_cast<std::size_t>(kRanks - place + 1));
    for (std::size_t i = 0; i + 1 < writes.size(); ++i) {
      const int rank = kRanks - static_cast<int>(i);
      EXPECT_EQ(writes[i].key, rank_key(rank));
      EXPECT_EQ(writes[i].value, "N" + std::to_string(rank - 1));
    }
    EXPECT_EQ(writes.back().key, rank_key(place));
    EXPECT_EQ(writes.back().value, "New");
    fs::remove(path_);
    ASSERT_TRUE(write_ini_entries(writes, path_));
    for (int rank = 1; rank <= kRanks; ++rank) {
      const std::string want = rank < place ? "" : rank == place ? "New" : "N" + std::to_string(rank - 1);
      EXPECT_EQ(ReadINI("Names", rank_key(rank), path_), want) << rank;
    }
  }
}

// Clearing the board puts the first run's table back and leaves everything else alone.
TEST_F(ScoreTableTest, ClearedTableIsTheFirstRunsTable) {
  put("[Settings]\r\nBALLSPEED=45\r\n[Scores]\r\nSCORE3=700\r\nTEMPSCORE=650\r\n[Names]\r\nSCORE3=Kim\r\n");
  ASSERT_TRUE(clear_table(path_));
  for (const IniEntry& e : first_run_defaults())
    if (e.section != "Skins" && e.section != "Settings") {
      EXPECT_EQ(ReadINI(e.section, e.key, path_), e.value) << e.key;
    }
  EXPECT_EQ(ReadINI("Settings", "Ballspeed", path_), "45");
  EXPECT_EQ(ReadINI("Scores", "TempScore", path_), "650");
  EXPECT_EQ(ReadINI("Skins", "Ball", path_), "");
}

// However the lock cannot be had, the ranking still knows the place the score would have taken,
// so the player can be told; the file is left exactly as it was.
TEST_F(ScoreTableTest, ARankingThatCannotTakeTheLockStillKnowsItsPlace) {
  struct Case {
    const char* what;
    std::function<void(const std::string& lock)> plant;
    const char* why;  // a part of the reason given
  };
  settings::UniqueFd held;
  const Case cases[] = {
      {"held by another copy past the wait",
       [&](const std::string& lock) {
         std::ofstream(lock).flush();
         held = settings::UniqueFd(::open(lock.c_str(), O_RDONLY | O_CLOEXEC));
         ASSERT_EQ(::flock(held.get(), LOCK_EX | LOCK_NB), 0);
       },
       "another copy of the game holds its lock file"},
      {"a named pipe", [](const std::string& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); },
       "is not an ordinary file"},
      {"a folder", [](const std::string& lock) { fs::create_directory(lock); }, "is not an ordinary file"},
  };
  // The wait ends at the first look: the game's own handler is tested with its windows.
  int looks = 0;
  settings::set_busy_handler([&](settings::LockWait, std::chrono::milliseconds) {
    ++looks;
    return settings::BusyAnswer::kGiveUp;
  });
  const std::string before = table_file({900, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kNoNames);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(lock_file());
    held.reset();
    put(before);
    c.plant(lock_file());
    const Ranking ranking = record_score(path_, "250");
    EXPECT_EQ(ranking.score, 250);
    EXPECT_EQ(ranking.place, 2);
    EXPECT_TRUE(ranking.place_lost());
    EXPECT_NE(ranking.write.why.find(c.why), std::string::npos) << ranking.write.why;
    EXPECT_EQ(ranking.before[0], "900");
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(score_waiting_for_name()) << "no name may be asked for a place never made";
  }
  EXPECT_EQ(looks, 1) << "only the lock another copy holds is waited for";
}

// Another player's private lock file in a shared folder cannot even be opened.
TEST_F(ScoreTableTest, AForeignLockFileStopsTheRankingWithItsReason) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  constexpr uid_t kPlayer = 64001, kOther = 64002;
  fs::permissions(dir_, fs::perms(0777));
  const std::string before = table_file({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kNoNames);
  put(before);
  ASSERT_EQ(::chown(path_.c_str(), kPlayer, kPlayer), 0);
  std::ofstream(lock_file()).flush();
  ASSERT_EQ(::chown(lock_file().c_str(), kOther, kOther), 0);
  ASSERT_EQ(::chmod(lock_file().c_str(), 0600), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(kPlayer) != 0 || ::setuid(kPlayer) != 0) ::_exit(77);
    const Ranking ranking = record_score(path_, "250");
    const bool said = ranking.write.why.find("cannot open its lock file") != std::string::npos;
    ::_exit(ranking.place == 1 && ranking.place_lost() && said ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(bytes(), before);
}

// The name goes beside its own score wherever other copies have moved it since; once they have
// pushed it out of the table, the name is not written anywhere and the outcome says so.
TEST_F(ScoreTableTest, ANameFollowsItsScoreOrFindsItsPlaceGone) {
  struct Case {
    const char* what;
    std::vector<int> meanwhile;  // the table another copy leaves before the name comes
    Naming naming;
    int rank;  // where the name lands, 0 for nowhere
  };
  const Case cases[] = {
      {"nobody else played", {}, Naming::kStored, 1},
      {"a better score came above it", {900, 250, 0, 0, 0, 0, 0, 0, 0, 0}, Naming::kStored, 2},
      {"ten better scores pushed it out", {1000, 900, 800, 700, 600, 500, 400, 300, 260, 255}, Naming::kPlaceGone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(table_file({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kNoNames));
    const Ranking ranking = record_score(path_, "250");
    ASSERT_EQ(ranking.place, 1);
    ASSERT_TRUE(ranking.write);
    ASSERT_EQ(score_waiting_for_name(), std::optional<std::int16_t>(250));
    if (!c.meanwhile.empty()) put(table_file(c.meanwhile, kNoNames));
    const std::string before = bytes();
    const NameOutcome named = name_place(path_, "Zoe");
    EXPECT_EQ(named.naming, c.naming);
    EXPECT_TRUE(named.write);
    for (int rank = 1; rank <= kRanks; ++rank)
      EXPECT_EQ(ReadINI(kNames, rank_key(rank), path_), rank == c.rank ? "Zoe" : "Empty") << rank;
    if (c.rank == 0) {
      EXPECT_EQ(bytes(), before);
    }
    EXPECT_FALSE(score_waiting_for_name());
  }
}

// A name that cannot be written leaves its place waiting, so the outcome is a failure, not a
// place gone.
TEST_F(ScoreTableTest, ANameThatCannotBeWrittenIsAFailure) {
  put(table_file({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kNoNames));
  ASSERT_EQ(record_score(path_, "250").place, 1);
  ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
  const std::string before = bytes();
  const NameOutcome named = name_place(path_, "Zoe");
  EXPECT_EQ(named.naming, Naming::kFailed);
  EXPECT_FALSE(named.write);
  EXPECT_EQ(bytes(), before);
}

// The game's own answer while the lock is busy: quiet changes give up at the first look, a change
// of the table keeps waiting until its patience is over.
TEST_F(ScoreTableTest, QuietChangesNeverWaitForTheLock) {
  using settings::BusyAnswer;
  using settings::LockWait;
  EXPECT_EQ(wait_for_lock(LockWait::kQuiet, std::chrono::milliseconds(0)), BusyAnswer::kGiveUp);
  EXPECT_EQ(wait_for_lock(LockWait::kNever, std::chrono::milliseconds(0)), BusyAnswer::kGiveUp);
  EXPECT_EQ(wait_for_lock(LockWait::kReported, std::chrono::milliseconds(0)), BusyAnswer::kWait);
}

}  // namespace
}  // namespace qorv
