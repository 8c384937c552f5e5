// The end of a game where a scenario cannot look: counters pushed to the ends of their 16-bit range
// (F8 and hundreds of lost balls), the brick count seen between the last hit and the level change,
// and the ranking of a table whose stored scores are missing or are not numbers, or that cannot be
// written.
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "game/play_field.h"
#include "platform/system.h"
#include "scores/game_over.h"
#include "scores/lock_wait.h"
#include "settings/ini.h"
#include "settings/settings_lock.h"
#include "support/headless_game.h"

namespace qorv {
namespace {

using PlayFieldTest = HeadlessGameTest<>;

const std::string kSpeed20 = "[Settings]\r\nBallspeed=20\r\n[Skins]\r\nPaddle=Paddle1\r\nBall=1200\r\n";

TEST_F(PlayFieldTest, LosingHundredsOfBallsWithF8NeverWrapsTheScoreIntoATopScore) {
  write_settings(kSpeed20 +
                 "[Scores]\r\nScore1=500\r\nScore2=0\r\nScore3=0\r\nScore4=0\r\nScore5=0\r\n"
                 "Score6=0\r\nScore7=0\r\nScore8=0\r\nScore9=0\r\nScore10=0\r\n");
  PlayField& field = play_field();
  field.Show();
  // 700 balls at 50 points would pass -32768 at the 656th.
  for (int ball = 0; ball < 700; ++ball) {
    int f8 = kKeyF8;
    field.Form_KeyDown(f8, 0);
    field.lose_ball();
  }
  EXPECT_EQ(field.score, -32768);
  EXPECT_EQ(field.scorecard.Caption.get(), "Score: -32768");
  EXPECT_EQ(field.lives, 9);
  field.lives = 0;
  field.lose_ball();
  ASSERT_EQ(field.lives, -1);
  field.lose_last_ball();
  EXPECT_EQ(field.tempscores.Caption.get(), "-32768");
  EXPECT_EQ(field.Tag.get(), "");
  EXPECT_EQ(game_over_dialog().score_plate.Caption.get(), "Score: -32768");
  EXPECT_EQ(ReadINI("Scores", "TempScore", settings_file()), "-32768");
  EXPECT_EQ(ReadINI("Scores", "Score1", settings_file()), "500");
  EXPECT_EQ(ReadINI("Scores", "Score2", settings_file()), "0");
}

TEST_F(PlayFieldTest, ScoreStopsAtTheTopOfItsRange) {
  write_settings(kSpeed20);
  PlayField& field = play_field();
  field.score = 32760;
  field.hit_brick(field.bricks(3));
  EXPECT_EQ(field.score, 32767);
  field.hit_brick(field.bricks(4));
  EXPECT_EQ(field.score, 32767);
  EXPECT_EQ(field.scorecard.Caption.get(), "Score: 32767");
  field.clear_level();
  EXPECT_EQ(field.score, 32767);
}

TEST_F(PlayFieldTest, LastBrickShowsZeroUntilTheLevelChangeReplacesIt) {
  write_settings(kSpeed20);
  PlayField& field = play_field();
  field.level = 3;
  field.brickcount = 1;
  field.hit_brick(field.bricks(12));
  EXPECT_FALSE(field.bricks(12).Visible.get());
  EXPECT_EQ(field.brickcount, 0);
  EXPECT_EQ(field.bricksleft.Caption.get(), "Bricks: 0");
  EXPECT_EQ(field.score, 10);
  // The level itself is not cleared by the hit; the tick sees the count afterwards.
  EXPECT_EQ(field.level, 3);
  field.clear_level();
  EXPECT_EQ(field.level, 4);
  EXPECT_EQ(field.bricksleft.Caption.get(), "Bricks: 48");
  EXPECT_TRUE(field.bricks(12).Visible.get());
}

TEST_F(PlayFieldTest, ChangeBrickCountActsOnLevelFourOnly) {
  write_settings(kSpeed20);
  PlayField& field = play_field();
  for (std::int16_t level : std::initializer_list<std::int16_t>{1, 2, 3, 5, 6, 0}) {
    field.level = level;
    field.brickcount = 50;
    field.count_bricks_of_level();
    EXPECT_EQ(field.brickcount, 50) << level;
  }
  field.level = 4;
  field.count_bricks_of_level();
  EXPECT_EQ(field.brickcount, 48);
  EXPECT_EQ(field.bricksleft.Caption.get(), "Bricks: 48");
}

struct RankingCase {
  const char* name;
  const char* scores;  // the [Scores] section's lines
  int finished;
  const char* pending;             // the field's Tag afterwards
  std::vector<std::string> after;  // Score1 .. Score10 afterwards
};

class Ranking : public PlayFieldTest, public ::testing::WithParamInterface<RankingCase> {};

// The ranking as the play field runs it on the settings file: the table read, the score kept as
// TempScore, the lower entries moved down as they were read and the place waiting for a name in Tag.
// Where a score enters is the ranking's own rule (scores_ranking_test.cpp).
TEST_P(Ranking, PlacesTheScoreAmongStoredNumbers) {
  write_settings(kSpeed20 + "[Scores]\r\n" + GetParam().scores);
  PlayField& field = play_field();
  field.tempscores.Caption = std::to_string(GetParam().finished);
  field.rank_final_score();
  EXPECT_EQ(field.Tag.get(), GetParam().pending);
  for (int rank = 1; rank <= 10; ++rank)
    EXPECT_EQ(ReadINI("Scores", "Score" + std::to_string(rank), settings_file()),
              GetParam().after[static_cast<std::size_t>(rank - 1)])
        << "rank " << rank;
  EXPECT_EQ(ReadINI("Scores", "TempScore", settings_file()), std::to_string(GetParam().finished));
}

INSTANTIATE_TEST_SUITE_P(
    StoredScores, Ranking,
    ::testing::Values(
        // Rank 3 is missing and rank 4 is not a number: both count as 0, so 50 takes rank 3 and
        // the lower entries move down as they were read.
        RankingCase{"MissingAndTextCountAsZero",
                    "Score1=1000\r\nScore2=900\r\nScore4=abc\r\nScore5=600\r\nScore6=500\r\n"
                    "Score7=400\r\nScore8=300\r\nScore9=200\r\nScore10=100\r\n",
                    50,
                    "score3",
                    {"1000", "900", "50", "", "abc", "600", "500", "400", "300", "200"}},
        // A finished 0 equals the missing entries and is not positive: no place.
        RankingCase{"ZeroAgainstMissing", "Score1=1000\r\n", 0, "", {"1000", "", "", "", "", "", "", "", "", ""}},
        RankingCase{"GarbageEverywhereTakesTheFirstPlace",
                    "Score1=lots\r\nScore2=1e\r\nScore3=--5\r\nScore4=\r\n",
                    10,
                    "score1",
                    {"10", "lots", "1e", "--5", "", "", "", "", "", ""}}),
    [](const ::testing::TestParamInfo<RankingCase>& test) { return std::string(test.param.name); });

// Message boxes as the game shows them, with whether the game-over dialog was up by then.
class BoxRecorder : public HeadlessBackend {
 public:
  struct Box {
    Form* owner;
    std::string text, title;
    unsigned flags;
    bool dialog_up;
  };
  int message_box(Form* owner, const std::string& text, const std::string& title, unsigned flags) override {
    boxes.push_back(
        {owner, text, title, flags, game_over_dialog_object().loaded() && game_over_dialog_object().Visible.get()});
    return HeadlessBackend::message_box(owner, text, title, flags);
  }
  std::vector<Box> boxes;
};

using UnwritableFileTest = HeadlessGameTest<BoxRecorder>;

// A file that cannot be written (a full disk here; a read-only file does the same) still holds the
// score of an older game. The game just played is what gets ranked; since nothing could be kept
// the player is asked for no name, and is told why over the game-over dialog, with the file and
// the system's reason.
TEST_F(UnwritableFileTest, RanksTheGameJustPlayedAsksForNoNameAndSaysWhy) {
  // Notes make the file larger than the limit below, which leaves room for what is said.
  const std::string table =
      "[Scores]\r\nScore1=1000\r\nScore2=500\r\nScore3=0\r\nTempScore=700\r\n; " + std::string(2000, '-') + "\r\n";
  const struct {
    int finished;
    int place;
  } cases[] = {{-50, 0}, {20000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.finished);
    backend_.boxes.clear();
    PlayField& field = play_field();
    field.Show();
    write_settings(kSpeed20 + table);
    field.Tag = "";
    field.score = static_cast<std::int16_t>(c.finished - 50);
    field.level = 5;

    // A file size limit below the file's size makes every rewrite fail, as a full disk would.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit full{1000, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
    testing::internal::CaptureStderr();
    field.clear_level();  // the fifth level cleared: the game is won and ranked
    const std::string said = testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_EQ(field.tempscores.Caption.get(), std::to_string(c.finished));
    EXPECT_EQ(field.Tag.get(), "");
    EXPECT_FALSE(game_over_dialog().name_box.Visible.get());
    EXPECT_EQ(read_settings(), kSpeed20 + table);
    if (c.place == 0) {
      EXPECT_TRUE(backend_.boxes.empty());
      EXPECT_EQ(said, "");
    } else {
      const std::string file = settings_file() + " cannot be written (File too large)";
      ASSERT_EQ(backend_.boxes.size(), 1u);
      const BoxRecorder::Box& box = backend_.boxes[0];
      EXPECT_EQ(box.text,
                "Your score of 20000 would take place 1 in the high scores, but it cannot be kept: " + file + ".");
      EXPECT_EQ(box.title, "Qorv 2000");
      EXPECT_EQ(box.flags, 0x30u);
      EXPECT_EQ(box.owner, &game_over_dialog_object());
      EXPECT_TRUE(box.dialog_up);
      EXPECT_NE(said.find("20000 points would take place 1, but " + file + ": no name is asked for"), std::string::npos)
          << said;
    }
    game_over_dialog().Close();
  }
}

// Another copy of the game holds the lock while a won game is ranked. The windows are served while
// the game waits (the backend is pumped); after a short wait the player is asked to retry or give
// up. Cancel gives the change up and says so over the game-over dialog with the score and its
// place; Retry once the other copy has let go keeps the score and asks for the name.
class LockRecorder : public BoxRecorder {
 public:
  void pump() override { ++pumps; }
  int message_box(Form* owner, const std::string& text, const std::string& title, unsigned flags) override {
    const int result = BoxRecorder::message_box(owner, text, title, flags);
    if ((flags & 0xF) == MB_RETRYCANCEL && let_go_on_retry) {
      other_copy.reset();
      return IDRETRY;
    }
    return result;
  }
  int pumps = 0;
  bool let_go_on_retry = false;
  settings::UniqueFd other_copy;
};

using BusyLockTest = HeadlessGameTest<LockRecorder>;

TEST_F(BusyLockTest, AWaitForAnotherCopysLockServesTheWindowsThenAsks) {
  ::setenv("QORV_LOCK_PATIENCE_MS", "60", 1);
  install_lock_wait();
  const std::string table = "[Scores]\r\nScore1=900\r\nScore2=0\r\nScore3=0\r\n";
  const std::string lock = settings_file() + ".lock";
  for (const bool retry : {false, true}) {
    SCOPED_TRACE(retry ? "Retry once the other copy let go" : "Cancel");
    backend_.boxes.clear();
    backend_.pumps = 0;
    backend_.let_go_on_retry = retry;
    PlayField& field = play_field();
    field.Show();
    write_settings(kSpeed20 + table);
    field.Tag = "";
    field.score = 200;
    field.level = 5;
    write_file("qorv.ini.lock", "");
    backend_.other_copy = settings::UniqueFd(::open(lock.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(backend_.other_copy.get(), LOCK_EX | LOCK_NB), 0);

    testing::internal::CaptureStderr();
    field.clear_level();  // won with 250: place 2
    const std::string said = testing::internal::GetCapturedStderr();
    backend_.other_copy.reset();

    EXPECT_GT(backend_.pumps, 0) << "the windows were left unserved while the game waited";
    ASSERT_GE(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].flags, MB_RETRYCANCEL | MB_ICONEXCLAMATION);
    EXPECT_NE(backend_.boxes[0].text.find("Another copy of Qorv 2000"), std::string::npos);
    if (retry) {
      EXPECT_EQ(backend_.boxes.size(), 1u);
      EXPECT_EQ(field.Tag.get(), "score2");
      EXPECT_TRUE(game_over_dialog().name_box.Visible.get());
      EXPECT_EQ(ReadINI("Scores", "Score2", settings_file()), "250");
      EXPECT_EQ(ReadINI("Names", "Score2", settings_file()), "Empty");
    } else {
      ASSERT_EQ(backend_.boxes.size(), 2u);
      const BoxRecorder::Box& box = backend_.boxes[1];
      EXPECT_EQ(box.text,
                "Your score of 250 would take place 2 in the high scores, but it cannot be kept: " + settings_file() +
                    " cannot be written (another copy of the game holds its lock file " + lock + ").");
      EXPECT_TRUE(box.dialog_up);
      EXPECT_EQ(field.Tag.get(), "");
      EXPECT_FALSE(game_over_dialog().name_box.Visible.get());
      EXPECT_EQ(read_settings(), kSpeed20 + table);
      EXPECT_NE(said.find("250 points would take place 2"), std::string::npos) << said;
    }
    game_over_dialog().Close();
  }
  settings::set_busy_handler(nullptr);
  ::unsetenv("QORV_LOCK_PATIENCE_MS");
}

// Ball speed and skins are written without a word when they cannot be: while another copy holds
// the lock they give up at the first look, never serving the windows in a wait nor asking. A
// write that changes nothing needs no lock at all.
TEST_F(BusyLockTest, QuietWritesGiveUpAtOnceAndAnUnchangedOneNeedsNoLock) {
  ::setenv("QORV_LOCK_PATIENCE_MS", "600000", 1);
  install_lock_wait();
  const std::string stored = "[Settings]\r\nBALLSPEED=20\r\n";
  write_settings(stored);
  const std::string lock = settings_file() + ".lock";
  write_file("qorv.ini.lock", "");
  backend_.other_copy = settings::UniqueFd(::open(lock.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(backend_.other_copy.get(), LOCK_EX | LOCK_NB), 0);
  EXPECT_TRUE(write_ini("Settings", "Ballspeed", "20", settings_file()));
  const IniWrite changed = write_ini("Settings", "Ballspeed", "33", settings_file());
  EXPECT_FALSE(changed);
  EXPECT_EQ(backend_.pumps, 0);
  EXPECT_TRUE(backend_.boxes.empty());
  EXPECT_EQ(read_settings(), stored);
  backend_.other_copy.reset();
  EXPECT_TRUE(write_ini("Settings", "Ballspeed", "33", settings_file()));
  settings::set_busy_handler(nullptr);
  ::unsetenv("QORV_LOCK_PATIENCE_MS");
}

}  // namespace
}  // namespace qorv
