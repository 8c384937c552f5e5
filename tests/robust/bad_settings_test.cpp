// Hand-edited and damaged qorv.ini files, one table row each. Every case starts the game through
// qorv-script: the main menu, New Game!, a launched ball, a won game with a new high score and its
// name, the board; then a second start shows the board again. Each must run clean (no crash, no
// sanitizer report), show the documented speed and skins, and lose nothing that was readable:
// entries the game does not own read as before, and the high-score table only moves down by one
// place below the new score.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "robust/script_run.h"
#include "settings/ini.h"

namespace qorv::robust {
namespace {

// What becomes of the file itself.
enum class Fate {
  kRewritten,  // the game's writes go into it
  kFolder,     // qorv.ini is a folder: no game can start, nothing is created
};

struct Case {
  const char* name;
  const char* outcome;  // the documented outcome, in words
  std::string (*content)();
  int bar = 20;               // ball speed on the main menu's bar
  const char* ball = "1200";  // the play field's pictures
  const char* paddle = "Paddle1";
  int place = 1;  // rank of the new high score; -1: whatever the file makes it
  Fate fate = Fate::kRewritten;
  std::vector<std::string> kept = {};  // bytes that must still be in the file (unread duplicates)
};

std::string ranks(const char* section, const std::vector<std::string>& values, const std::string& eol) {
  std::string text = "[" + std::string(section) + "]" + eol;
  for (std::size_t i = 0; i < values.size(); ++i) text += "SCORE" + std::to_string(i + 1) + "=" + values[i] + eol;
  return text;
}

// A whole file as the game writes it, with a table of its own and the given speed and skins.
std::string settings(const std::string& eol = "\r\n", const std::string& speed = "20", const std::string& ball = "1200",
                     const std::string& paddle = "Paddle1") {
  return ranks("Scores", {"900", "800", "700", "600", "500", "400", "300", "200", "100", "0"}, eol) +
         ranks("Names", {"Ada", "Ben", "Cal", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy", "Empty"}, eol) + "[Skins]" +
         eol + "BALL=" + ball + eol + "PADDLE=" + paddle + eol + "[Settings]" + eol + "BALLSPEED=" + speed + eol;
}

std::string speed_file(const char* speed) { return settings("\r\n", speed); }

const Case kCases[] = {
    {"Empty",
     "an empty file counts as present: no defaults are written, every value reads as empty, the "
     "speed is 20, the play field keeps its own paddle and the new score takes the first place of an "
     "empty table",
     [] { return std::string(); }, 20, "1200", "paddle"},
    {"BinaryGarbage",
     "random bytes (NULs, stray brackets and line ends) hold no usable entry: speed 20, the "
     "built-in skins, the game's entries are added to the end and the garbage stays",
     [] {
       std::mt19937 random(2000);
       std::string bytes(4096, '\0');
       for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
       return bytes;
     },
     20, "1200", "paddle"},
    {"TenMegabyteLine",
     "a 10 MB line among the scores is skipped by the reader, which still finds every entry "
     "after it; the file is rewritten all the same, streamed, with the long line kept whole",
     [] {
       std::string text = settings();
       text.insert(text.find("SCORE2="), std::string(10 * 1024 * 1024, 'Z') + "\r\n");
       return text;
     },
     20,
     "1200",
     "Paddle1",
     1,
     Fate::kRewritten,
     {"\r\n" + std::string(10 * 1024 * 1024, 'Z') + "\r\n"}},
    {"ByteOrderMark",
     "a UTF-8 byte-order mark before the first line is skipped: the table reads as it stands "
     "and the rewritten file leaves the mark out",
     [] { return "\xEF\xBB\xBF" + settings(); }, 20, "1200", "Paddle1", 1},
    {"LineFeedsOnly", "LF line ends read like CRLF", [] { return settings("\n", "33"); }, 33},
    {"CarriageReturnsOnly", "lone CR line ends read like CRLF", [] { return settings("\r", "44"); }, 44},
    {"NoFinalLineEnd", "the last line counts without a line end",
     [] {
       std::string text = settings("\r\n", "55");
       return text.substr(0, text.size() - 2);
     },
     55},
    {"DuplicateSectionsAndKeys",
     "only the first section of a name and the first entry of a key count; the later "
     "ones are never read and stay in the file as they were",
     []() -> std::string {
       return "[Scores]\r\nSCORE1=900\r\nscore1=100\r\n[Names]\r\nSCORE1=Ada\r\n[Settings]\r\nBallspeed=40\r\n"
              "BALLSPEED=10\r\n[Scores]\r\nSCORE2=800\r\n[names]\r\nScore2=Ben\r\n[Skins]\r\nBALL=4200\r\n";
     },
     40,
     "4200",
     "paddle",
     1,
     Fate::kRewritten,
     {"score1=100\r\n", "BALLSPEED=10\r\n", "[Scores]\r\nSCORE2=800\r\n", "[names]\r\nScore2=Ben\r\n"}},
    {"KeysWithBlanks",
     "blanks around section names, keys and values are ignored; a blank inside a key makes "
     "another key, which is kept",
     []() -> std::string {
       return "  [ Scores ]  \r\n  Score1  =  900  \r\nScore 2=5\r\n[Names]\r\n\tScore1\t= Ada Lovelace \r\n"
              "[ Settings ]\r\n Ballspeed = 45 \r\n[Skins]\r\n Ball = 2400 \r\n Paddle = Paddle4 \r\n";
     },
     45, "2400", "Paddle4"},
    {"BallspeedEmpty", "an empty speed is the default 20", [] { return speed_file(""); }, 20},
    {"BallspeedLetters", "a speed that is not a number is the default 20", [] { return speed_file("abc"); }, 20},
    {"BallspeedZero", "a speed below 1 is 1", [] { return speed_file("0"); }, 1},
    {"BallspeedNegative", "a negative speed is 1", [] { return speed_file("-5"); }, 1},
    {"BallspeedTooHigh", "a speed above 70 is 70", [] { return speed_file("999"); }, 70},
    {"BallspeedFraction", "a speed that is not a whole number is the default 20", [] { return speed_file("20.7"); },
     20},
    {"BallspeedHuge", "a speed beyond every integer type is 70", [] { return speed_file("99999999999"); }, 70},
    {"UnknownSkins",
     "skin names other than the twelve (letter case counts) leave the play field's own ball and "
     "paddle; the names stay in the file",
     [] { return settings("\r\n", "20", "9999", "paddle3"); }, 20, "1200", "paddle"},
    {"OddScores",
     "stored scores compare as numbers, and one that is empty or not a number as 0: the new score "
     "goes below 70000 and an out-of-range number, above \"abc\", and the rest move down as stored",
     [] {
       return ranks("Scores",
                    {"70000", "99999999999999999999", "abc", "", "-5", "  250  ", "32768", "-32769", "1e9", "0"},
                    "\r\n") +
              "TEMPSCORE=junk\r\n" +
              ranks("Names", {"Ada", "Ben", "Cal", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jo"}, "\r\n") +
              "[Settings]\r\nBALLSPEED=20\r\n";
     },
     20, "1200", "paddle", 3},
    {"LongNames",
     "a name of 749 characters moves down whole; a longer one reads as its first 749 characters and "
     "moves down so",
     [] {
       std::string text = settings();
       text.replace(text.find("Ada"), 3, std::string(749, 'N'));
       text.replace(text.find("Ben"), 3, std::string(1000, 'M'));
       return text;
     }},
    {"NonAsciiNames",
     "names are bytes: UTF-8, a lone Latin-1 byte and an emoji move down unchanged and show on "
     "the board",
     [] {
       std::string text = settings();
       text.replace(text.find("Ada"), 3, "Zo\xC3\xAB \xC5\x81ukasz");
       text.replace(text.find("Ben"), 3, "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D");
       text.replace(text.find("Cal"), 3, "Ren\xE9");
       text.replace(text.find("Dee"), 3, "\xF0\x9F\x8E\xAE Player");
       return text;
     }},
    {"FolderNamedLikeTheFile",
     "a folder named qorv.ini is no settings file: the defaults cannot be written, "
     "New Game! says the file is missing, and nothing is created",
     nullptr, 20, "", "", 0, Fate::kFolder},
};

struct Entry {
  std::string section, key;
};

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\v\f");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\v\f") - first + 1);
}

// The entries of the file the game does not own (everything but the speed and the table), found
// line by line.
std::vector<Entry> foreign_entries(const std::string& text) {
  std::vector<Entry> entries;
  std::string section;
  std::size_t start = 0;
  while (start < text.size() && entries.size() < 200) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trimmed(text.substr(start, std::min<std::size_t>(end - start, 1000)));
    start = end + 1;
    if (!line.empty() && line[0] == '[') {
      section = trimmed(line.substr(1, line.find(']') - 1));
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = lower(trimmed(line.substr(0, eq)));
    const std::string sec = lower(section);
    const bool rank = key.rfind("score", 0) == 0 && key.size() > 5 && key.size() <= 7 &&
                      key.find_first_not_of("0123456789", 5) == std::string::npos;
    if ((sec == "settings" && key == "ballspeed") || ((sec == "scores" || sec == "names") && rank) ||
        (sec == "scores" && key == "tempscore")) {
      continue;
    }
    entries.push_back({section, trimmed(line.substr(0, eq))});
  }
  return entries;
}

struct Table {
  std::string score[11], name[11];
};

Table read_table(const std::string& path) {
  Table table;
  for (int rank = 1; rank <= 10; ++rank) {
    table.score[rank] = ReadINI("Scores", "Score" + std::to_string(rank), path);
    table.name[rank] = ReadINI("Names", "Score" + std::to_string(rank), path);
  }
  return table;
}

std::string game_script(const Case& c) {
  std::string s = "start\nget Form2.HScroll1.Value\nmove Form2.Label6\n";
  // With no settings file to be had, New Game! says so in a box.
  if (c.fate == Fate::kFolder) return s + "answer 1\nclick Form2.Label9\nget Form1.Visible\nget Form2.Visible\n";
  s += "click Form2.Label9\n";
  s += "expect Form1.Visible true\nexpect Form1.ballspeed " + std::to_string(c.bar) + "\n";
  s += "expect Form1.ball.Picture " + std::string(c.ball) + "\nexpect Form1.bouncer.Picture " + c.paddle + "\n";
  // A real launch and some play at the stored speed, then the last level is cleared (F7).
  s += "click Form1.Image1 4000 3000\npasses 60\nset Form1.score 30000\nset Form1.level 5\nkey Form1 118\n"
       "passes 1\nget Form1.Tag\nget Form1.tempscores.Caption\nexpect Form4.Visible true\n";
  if (c.place != 0) s += "type Form4 Kim\nkey Form4 13\nexpect Form6.Visible true\n";
  return s;
}

std::string restart_script() {
  std::string s = "start\nget Form2.HScroll1.Value\nmove Form2.Label7\nclick Form2.Label11\n";
  for (int rank = 1; rank <= 10; ++rank) s += "get Form6.level" + std::to_string(rank) + ".Caption\n";
  return s;
}

class BadSettingsTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    root_ = make_temp_folder("qorv-badini");
    ASSERT_FALSE(root_.empty());
    dir_ = root_ / "program";
    scratch_ = root_ / "scratch";
    fs::create_directories(dir_);
    fs::create_directories(scratch_);
    fs::copy_file(QORV_CREDITS_FILE, dir_ / "credits.txt");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path root_, dir_, scratch_;
};

TEST_P(BadSettingsTest, PlaysThroughAndLosesNothingReadable) {
  const Case& c = GetParam();
  const fs::path ini = dir_ / "qorv.ini";
  const std::string path = ini.string();
  SCOPED_TRACE(c.outcome);

  if (c.fate == Fate::kFolder) {
    fs::create_directory(ini);
    const ScriptRun run = run_script(QORV_SCRIPT_RUNNER, dir_, game_script(c), scratch_);
    ASSERT_TRUE(run.clean()) << run.report();
    EXPECT_EQ(run.got.at("Form2.HScroll1.Value"), "20");
    EXPECT_NE(run.out.find("msgbox \"Qorv.ini file missing or corrupted. Please restart the game to fix this "
                           "problem.\" \"Qorv 2000\" 0x10"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.got.at("Form1.Visible"), "unloaded");
    EXPECT_EQ(run.got.at("Form2.Visible"), "true");
    EXPECT_TRUE(fs::is_directory(ini));
    EXPECT_TRUE(fs::is_empty(ini));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);  // credits and the folder
    return;
  }

  const std::string before = c.content();
  write_bytes(ini, before);
  const std::vector<Entry> foreign = foreign_entries(before);
  std::vector<std::string> foreign_before;
  for (const Entry& e : foreign) foreign_before.push_back(ReadINI(e.section, e.key, path));
  const Table old_table = read_table(path);

  const ScriptRun game = run_script(QORV_SCRIPT_RUNNER, dir_, game_script(c), scratch_);
  ASSERT_TRUE(game.clean()) << game.report();
  EXPECT_EQ(game.got.at("Form2.HScroll1.Value"), std::to_string(c.bar));
  const std::string tag = game.got.at("Form1.Tag");
  const std::string score = game.got.at("Form1.tempscores.Caption");
  const int place = tag.empty() ? 0 : std::stoi(tag.substr(5));
  if (c.place >= 0) {
    EXPECT_EQ(place, c.place) << "Tag " << tag;
  }

  const std::string after = read_bytes(ini);
  for (const std::string& bytes : c.kept) {
    EXPECT_NE(after.find(bytes), std::string::npos) << "lost: " << bytes.substr(0, 80);
  }
  for (std::size_t i = 0; i < foreign.size(); ++i) {
    EXPECT_EQ(ReadINI(foreign[i].section, foreign[i].key, path), foreign_before[i])
        << "[" << foreign[i].section << "] " << foreign[i].key;
  }

  // The table: above the new score as it was, the new score and name at its place, below it every
  // score and name one place lower, the tenth gone.
  const Table new_table = read_table(path);
  for (int rank = 1; rank <= 10; ++rank) {
    SCOPED_TRACE("rank " + std::to_string(rank));
    if (place == 0 || rank < place) {
      EXPECT_EQ(new_table.score[rank], old_table.score[rank]);
      EXPECT_EQ(new_table.name[rank], old_table.name[rank]);
    } else if (rank == place) {
      EXPECT_EQ(new_table.score[rank], score);
      EXPECT_EQ(new_table.name[rank], "Kim");
    } else {
      EXPECT_EQ(new_table.score[rank], old_table.score[rank - 1]);
      EXPECT_EQ(new_table.name[rank], old_table.name[rank - 1]);
    }
  }
  if (c.fate == Fate::kRewritten) {
    EXPECT_EQ(ReadINI("Scores", "Tempscore", path), score);
  }

  // The next start finds the same speed and shows the new score on the board, where it was kept.
  const ScriptRun restart = run_script(QORV_SCRIPT_RUNNER, dir_, restart_script(), scratch_);
  ASSERT_TRUE(restart.clean()) << restart.report();
  EXPECT_EQ(restart.got.at("Form2.HScroll1.Value"), std::to_string(c.bar));
  if (c.fate == Fate::kRewritten && place > 0) {
    const std::string line = "Form6.level" + std::to_string(place) + ".Caption";
    EXPECT_EQ(restart.got.at(line), " " + std::to_string(place) + ". Kim - " + score);
  }
}

// A file-size limit (ulimit -f) below what the game writes: the game must neither be killed by
// SIGXFSZ nor keep quiet. With no room at all it starts (the defaults cannot be made, so New Game!
// says the file is missing); with a table larger than the limit, a new high score is ranked and
// the player is told it cannot be kept, with the system's reason.
TEST_F(BadSettingsTest, AFileSizeLimitFailsWritesWithoutEndingTheGame) {
  const std::string zeros = ranks("Scores", std::vector<std::string>(10, "0"), "\r\n") +
                            ranks("Names", std::vector<std::string>(10, "Empty"), "\r\n") +
                            "[Skins]\r\nBALL=1200\r\nPADDLE=Paddle1\r\n[Settings]\r\nBALLSPEED=20\r\n; " +
                            std::string(300, '-') + "\r\n";
  ASSERT_GT(zeros.size(), 512u);
  struct Limit {
    const char* what;
    rlim_t bytes;
    std::string file;  // "" for none
    std::string script;
    std::string said;  // a part of the box the player sees
  };
  const Limit limits[] = {
      // Not even the runner's own output can be written here: its expectations speak for it.
      {"no room at all", 0, "",
       "start\nexpect Form2.Visible true\nmove Form2.Label6\nanswer 1\nclick Form2.Label9\n"
       "expect Form1.Visible unloaded\nexpect Form2.Visible true\n",
       ""},
      {"one block, under the table's size", 512, zeros,
       "start\nmove Form2.Label6\nclick Form2.Label9\nset Form1.score 200\nset Form1.level 5\nanswer 1\n"
       "key Form1 118\npasses 1\nexpect Form1.Tag \"\"\nexpect Form4.Visible true\n",
       "Your score of 250 would take place 1 in the high scores, but it cannot be kept"},
  };
  for (const Limit& l : limits) {
    SCOPED_TRACE(l.what);
    fs::remove(dir_ / "qorv.ini");
    if (!l.file.empty()) write_bytes(dir_ / "qorv.ini", l.file);
    const fs::path home = scratch_ / "home";
    fs::remove_all(home);
    fs::create_directories(home);
    const ScriptRun run = run_script(QORV_SCRIPT_RUNNER, dir_, l.script, scratch_, [&] {
      // The player's own folder, should the program's be judged unusable, is a fresh one.
      ::setenv("HOME", home.c_str(), 1);
      ::unsetenv("XDG_DATA_HOME");
      // The signal's default is to end the process; a test runner may have it ignored.
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit limit{l.bytes, l.bytes};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_TRUE(run.clean()) << run.report();
    if (!l.said.empty()) {
      EXPECT_NE(run.out.find(l.said), std::string::npos) << run.report();
    }
    if (!l.file.empty()) {
      EXPECT_NE(run.out.find("File too large"), std::string::npos) << run.report();
      EXPECT_EQ(read_bytes(dir_ / "qorv.ini"), l.file);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadSettingsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace qorv::robust
