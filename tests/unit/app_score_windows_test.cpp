// The game-over dialog and the high-score board on the headless backend, checked where a scenario
// cannot look: the settings file byte for byte (which entries a step rewrites and in what order),
// the message boxes with their owner, and the frames' pixels.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/program.h"
#include "app/windows.h"
#include "game/play_field.h"
#include "platform/headless/headless_backend.h"
#include "platform/render.h"
#include "scores/game_over.h"
#include "scores/high_scores.h"
#include "support/headless_game.h"

namespace qorv {
namespace {

// Records each message box with its owner and what the board and the file held while it was up.
class RecordingBackend : public HeadlessBackend {
 public:
  struct Box {
    Form* owner;
    std::string text, title;
    unsigned flags;
    std::string file_then;
    std::string first_line_then;
  };
  int message_box(Form* owner, const std::string& text, const std::string& title, unsigned flags) override {
    const std::string line = score_board_object().loaded() ? score_board_object().place1.Caption.get() : "";
    boxes.push_back({owner, text, title, flags, read_bytes(settings), line});
    return HeadlessBackend::message_box(owner, text, title, flags);
  }
  std::vector<Box> boxes;
  std::string settings;
};

// A settings file as the game writes it: CRLF line ends.
std::string crlf(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// The table 1000 ... 100 with keys in lower case: whatever a step rewrites comes back upper-cased,
// so the file shows exactly which entries were written.
const std::string kLowerCaseTable =
    crlf({"[Settings]", "BALLSPEED=20", "[Skins]",    "PADDLE=Paddle1", "BALL=1200",  "[Scores]",   "score1=1000",
          "score2=900", "score3=800",   "score4=700", "score5=600",     "score6=500", "score7=400", "score8=300",
          "score9=200", "score10=100",  "[Names]",    "score1=Ada",     "score2=Ben", "score3=Cal", "score4=Dee",
          "score5=Eve", "score6=Fay",   "score7=Gus", "score8=Hal",     "score9=Ivy", "score10=Jon"});

class ScoresWindowsTest : public HeadlessGameTest<RecordingBackend> {
 protected:
  void SetUp() override {
    HeadlessGameTest::SetUp();
    backend_.settings = settings_file();
  }

  // Starts the program and ends a game on the play field with `finished` points, as a win after
  // the fifth level, which opens the game-over dialog.
  void finish_game(int finished) {
    start_program();
    PlayField& field = play_field();
    field.Show();
    field.score = static_cast<std::int16_t>(finished - 50);
    field.level = 5;
    field.clear_level();
    ASSERT_TRUE(game_over_dialog_object().Visible.get());
  }

  void open_board() {
    start_program();
    main_menu().Hide();
    score_board().Show();
  }

  Color pixel(Form& f, int x, int y) const {
    const std::uint32_t p = f.canvas.pixel(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
};

constexpr Color kLight = RGB(240, 240, 240), kDark = RGB(128, 128, 128);

struct PlaceCase {
  const char* name;
  int finished;
  const char* pending;
  std::string after_ranking;  // Scores and Names sections once the scores have moved
  std::string after_naming;   // ... and once "Kim" is confirmed
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class PlaceTest : public ScoresWindowsTest, public ::testing::WithParamInterface<PlaceCase> {};

// Each step rewrites exactly the places from the new one down, and leaves the places above
// untouched: at the game's end the scores and the names move together, the table's default name
// waiting at the new place; at confirmation the name takes its place. The file ends as the classic
// key-by-key writes left it.
TEST_P(PlaceTest, RewritesOnlyTheMovedPlaces) {
  const PlaceCase& c = GetParam();
  write_settings(kLowerCaseTable);
  finish_game(c.finished);
  EXPECT_EQ(play_field_object().Tag.get(), c.pending);
  const std::string head = crlf({"[Settings]", "BALLSPEED=20", "[Skins]", "PADDLE=Paddle1", "BALL=1200"});
  EXPECT_EQ(read_settings(), head + c.after_ranking);

  GameOverDialog& dialog = game_over_dialog_object();
  dialog.name_box.insert_text("Kim");
  dialog.StoreHighScoreName();
  EXPECT_EQ(read_settings(), head + c.after_naming);
  EXPECT_FALSE(dialog.loaded());
  EXPECT_FALSE(play_field_object().loaded());
  EXPECT_TRUE(score_board_object().Visible.get());
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceTest,
    ::testing::Values(
        PlaceCase{"fifth", 650, "score5",
                  crlf({"[Scores]",   "score1=1000", "score2=900", "score3=800", "score4=700",  "SCORE5=650",
                        "SCORE6=600", "SCORE7=500",  "SCORE8=400", "SCORE9=300", "SCORE10=200", "TEMPSCORE=650",
                        "[Names]",    "score1=Ada",  "score2=Ben", "score3=Cal", "score4=Dee",  "SCORE5=Empty",
                        "SCORE6=Eve", "SCORE7=Fay",  "SCORE8=Gus", "SCORE9=Hal", "SCORE10=Ivy"}),
                  crlf({"[Scores]",   "score1=1000", "score2=900", "score3=800", "score4=700",  "SCORE5=650",
                        "SCORE6=600", "SCORE7=500",  "SCORE8=400", "SCORE9=300", "SCORE10=200", "TEMPSCORE=650",
                        "[Names]",    "score1=Ada",  "score2=Ben", "score3=Cal", "score4=Dee",  "SCORE5=Kim",
                        "SCORE6=Eve", "SCORE7=Fay",  "SCORE8=Gus", "SCORE9=Hal", "SCORE10=Ivy"})},
        PlaceCase{"last", 150, "score10",
                  crlf({"[Scores]",   "score1=1000", "score2=900", "score3=800", "score4=700",   "score5=600",
                        "score6=500", "score7=400",  "score8=300", "score9=200", "SCORE10=150",  "TEMPSCORE=150",
                        "[Names]",    "score1=Ada",  "score2=Ben", "score3=Cal", "score4=Dee",   "score5=Eve",
                        "score6=Fay", "score7=Gus",  "score8=Hal", "score9=Ivy", "SCORE10=Empty"}),
                  crlf({"[Scores]",   "score1=1000", "score2=900", "score3=800", "score4=700",  "score5=600",
                        "score6=500", "score7=400",  "score8=300", "score9=200", "SCORE10=150", "TEMPSCORE=150",
                        "[Names]",    "score1=Ada",  "score2=Ben", "score3=Cal", "score4=Dee",  "score5=Eve",
                        "score6=Fay", "score7=Gus",  "score8=Hal", "score9=Ivy", "SCORE10=Kim"})}),
    [](const ::testing::TestParamInfo<PlaceCase>& test) { return std::string(test.param.name); });

TEST_F(ScoresWindowsTest, RefusedNamesWriteNothing) {
  write_settings(kLowerCaseTable);
  finish_game(650);
  const std::string before = read_settings();
  GameOverDialog& dialog = game_over_dialog_object();

  // An empty name: the message under the game's title with the error icon, then as before.
  dialog.StoreHighScoreName();
  ASSERT_EQ(backend_.boxes.size(), 1u);
  EXPECT_EQ(backend_.boxes[0].text, "Please enter you're name!");
  EXPECT_EQ(backend_.boxes[0].title, "Qorv 2000");
  EXPECT_EQ(backend_.boxes[0].flags, 0x10u);
  EXPECT_EQ(read_settings(), before);
  EXPECT_TRUE(dialog.Visible.get());
  EXPECT_TRUE(dialog.name_box.Visible.get());
  EXPECT_EQ(play_field_object().Tag.get(), "score5");

  // Line breaks cannot be typed into the box ...
  dialog.name_box.insert_text("Bo\r\n[Scores]\nscore1=1");
  EXPECT_EQ(dialog.name_box.Text.get(), "Bo[Scores]score1=1");
  // ... and a name that holds one anyway never reaches the file as a line or a key of its own.
  dialog.name_box.Text = std::string("Bo\r\n[Scores]\r\nscore1=32767");
  dialog.StoreHighScoreName();
  const std::string after = read_settings();
  EXPECT_EQ(after.find("32767"), std::string::npos);
  EXPECT_EQ(after.find("Bo"), std::string::npos);
  EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), std::count(before.begin(), before.end(), '\n'));
}

TEST_F(ScoresWindowsTest, ClearAsksThenTellsBeforeRewritingScoresThenNames) {
  // Neither section exists yet, so each write adds its entry at the end of its section, in the
  // order of the writes; the pending score of the last game stays.
  write_settings(
      crlf({"[Settings]", "BALLSPEED=20", "[Skins]", "PADDLE=Paddle1", "BALL=1200", "[Tail]", "TEMPSCORE=-150"}));
  open_board();
  ScoreBoard& board = score_board_object();
  const std::string before = read_settings();
  EXPECT_EQ(board.place3.Caption.get(), " 3.  - ");

  backend_.queue_answer(6);
  backend_.queue_answer(1);
  board.clear_Click();
  ASSERT_EQ(backend_.boxes.size(), 2u);
  EXPECT_EQ(backend_.boxes[0].owner, &board);
  EXPECT_EQ(backend_.boxes[0].text, "Are you sure you want to clear the scores?");
  EXPECT_EQ(backend_.boxes[0].title, "Qorv 2000");
  EXPECT_EQ(backend_.boxes[0].flags, 0x2024u);
  EXPECT_EQ(backend_.boxes[1].owner, &board);
  EXPECT_EQ(backend_.boxes[1].text, "Scores cleared");
  EXPECT_EQ(backend_.boxes[1].title, "Qorv 2000");
  EXPECT_EQ(backend_.boxes[1].flags, 0x40u);
  // The second box comes while the file and the board still hold the old table.
  EXPECT_EQ(backend_.boxes[1].file_then, before);
  EXPECT_EQ(backend_.boxes[1].first_line_then, " 1.  - ");

  EXPECT_EQ(read_settings(),
            crlf({"[Settings]",     "BALLSPEED=20", "[Skins]",      "PADDLE=Paddle1", "BALL=1200",    "[Tail]",
                  "TEMPSCORE=-150", "[Scores]",     "SCORE1=0",     "SCORE2=0",       "SCORE3=0",     "SCORE4=0",
                  "SCORE5=0",       "SCORE6=0",     "SCORE7=0",     "SCORE8=0",       "SCORE9=0",     "SCORE10=0",
                  "[Names]",        "SCORE1=Empty", "SCORE2=Empty", "SCORE3=Empty",   "SCORE4=Empty", "SCORE5=Empty",
                  "SCORE6=Empty",   "SCORE7=Empty", "SCORE8=Empty", "SCORE9=Empty",   "SCORE10=Empty"}));
  EXPECT_EQ(board.place1.Caption.get(), " 1. Empty - 0");
  EXPECT_EQ(board.place10.Caption.get(), " 10. Empty - 0");
  EXPECT_TRUE(board.clear_green.Visible.get());
  EXPECT_FALSE(board.clear_red.Visible.get());
}

TEST_F(ScoresWindowsTest, ClearAnsweredNoAsksOnceAndWritesNothing) {
  write_settings(kLowerCaseTable);
  open_board();
  const std::string before = read_settings();
  score_board_object().clear_Click();  // no answer queued: No
  EXPECT_EQ(backend_.boxes.size(), 1u);
  EXPECT_EQ(read_settings(), before);
  EXPECT_EQ(score_board_object().place1.Caption.get(), " 1. Ada - 1000");
}

// A clear that cannot be made (a read-only file, respected even by root) is owned up to right after
// the box that announced it: the board keeps showing the table the file still holds.
TEST_F(ScoresWindowsTest, AClearThatCannotBeMadeSaysSo) {
  write_settings(kLowerCaseTable);
  ASSERT_EQ(::chmod(settings_file().c_str(), 0444), 0);
  open_board();
  ScoreBoard& board = score_board_object();
  backend_.queue_answer(6);
  backend_.queue_answer(1);
  testing::internal::CaptureStderr();
  board.clear_Click();
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_EQ(backend_.boxes.size(), 3u);
  EXPECT_EQ(backend_.boxes[2].owner, &board);
  EXPECT_EQ(backend_.boxes[2].text,
            "The high scores cannot be cleared: " + settings_file() + " cannot be written (Permission denied).");
  EXPECT_EQ(backend_.boxes[2].flags, 0x30u);
  EXPECT_NE(said.find("the high scores are not cleared"), std::string::npos) << said;
  EXPECT_EQ(read_settings(), kLowerCaseTable);
  EXPECT_EQ(board.place1.Caption.get(), " 1. Ada - 1000");
}

// Another copy of the game pushes the pending score out of the table while the dialog waits for
// its name: the name is written nowhere, and the player is told instead of the board simply
// lacking it.
TEST_F(ScoresWindowsTest, ANameWhosePlaceHasGoneSaysSo) {
  write_settings(kLowerCaseTable);
  finish_game(150);
  ASSERT_EQ(play_field_object().Tag.get(), "score10");
  write_settings(kLowerCaseTable);  // the other copy's ten scores, all above 150
  GameOverDialog& dialog = game_over_dialog_object();
  dialog.name_box.Text = "Kim";
  backend_.boxes.clear();
  dialog.StoreHighScoreName();
  ASSERT_EQ(backend_.boxes.size(), 1u);
  EXPECT_EQ(backend_.boxes[0].text,
            "Your score of 150 is no longer in the high scores: another copy of the game has pushed it out, so your "
            "name is not kept.");
  EXPECT_EQ(backend_.boxes[0].flags, 0x30u);
  EXPECT_EQ(read_settings(), kLowerCaseTable);
  EXPECT_TRUE(score_board_object().Visible.get());
}

TEST_F(ScoresWindowsTest, BoardFrameFillsTheMarginsInTheBoardsScale) {
  open_board();
  ScoreBoard& board = score_board_object();
  const Color blue = RGB(0, 0, 64);
  // Image1 begins 200 units (13.3 pixels) from the left and the top and ends about 201 units
  // before the right edge; the band is 201 units, the outline next to Image1 sunken.
  struct Probe {
    int x, y;
    Color want;
  };
  for (const Probe& p : {Probe{0, 200, kLight}, Probe{12, 200, kLight}, Probe{13, 200, kDark}, Probe{14, 200, blue},
                         Probe{100, 0, kLight}, Probe{100, 12, kLight}, Probe{100, 13, kDark}, Probe{100, 14, blue},
                         Probe{322, 200, blue}, Probe{323, 200, kLight}, Probe{324, 200, kDark}, Probe{335, 200, kDark},
                         Probe{100, 399, blue}, Probe{100, 400, kLight}, Probe{100, 401, kDark}, Probe{100, 412, kDark},
                         Probe{100, 413, blue}}) {
    EXPECT_EQ(pixel(board, p.x, p.y), p.want) << p.x << "," << p.y;
  }
}

TEST_F(ScoresWindowsTest, ScorePlateFrameFollowsThePlateInBothModes) {
  // The plate is 217 x 33 pixels at left 56, top 80 (game over) or 56 (new high score); the
  // band of 6 pixels is raised, the outline next to the plate sunken.
  for (int finished : {-350, 350}) {
    write_settings(kLowerCaseTable);
    finish_game(finished);
    GameOverDialog& dialog = game_over_dialog_object();
    const int top = finished > 0 ? 56 : 80;
    EXPECT_EQ(dialog.score_plate.Top.get(), static_cast<float>(top * 15));
    EXPECT_EQ(dialog.score_plate.BorderStyle.get(), 0);
    EXPECT_EQ(pixel(dialog, 50, top + 10), kLight);
    EXPECT_EQ(pixel(dialog, 54, top + 10), kLight);
    EXPECT_EQ(pixel(dialog, 55, top + 10), kDark);
    EXPECT_EQ(pixel(dialog, 273, top + 10), kBlack);
    EXPECT_EQ(pixel(dialog, 274, top + 10), kLight);
    EXPECT_EQ(pixel(dialog, 275, top + 10), kDark);
    EXPECT_EQ(pixel(dialog, 279, top + 10), kDark);
    EXPECT_EQ(pixel(dialog, 280, top + 10), kBlack);
    EXPECT_EQ(pixel(dialog, 100, top - 6), kLight);
    EXPECT_EQ(pixel(dialog, 100, top - 1), kDark);
    EXPECT_EQ(pixel(dialog, 100, top + 33), kBlack);
    EXPECT_EQ(pixel(dialog, 100, top + 34), kLight);
    EXPECT_EQ(pixel(dialog, 100, top + 39), kDark);
    EXPECT_EQ(pixel(dialog, 100, top + 40), kBlack);
    TearDown();
    SetUp();
  }
}

TEST_F(ScoresWindowsTest, ExitGameLeavesTheTopmostWindowsFirst) {
  write_settings(kLowerCaseTable);
  finish_game(50);
  backend_.take_calls();
  game_over_dialog_object().exit_game_Click();
  const std::vector<std::string> calls = backend_.take_calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "SetWindowPos Form4 -2");
  EXPECT_FALSE(game_over_dialog_object().loaded());
  EXPECT_FALSE(play_field_object().loaded());
  EXPECT_TRUE(main_menu_object().Visible.get());
  EXPECT_TRUE(main_menu_object().Enabled.get());
}

// A name in Chinese is drawn with real letters in the name box and on the board: two different
// names give different pixels (drawn with one font alone, both were the same row of boxes).
TEST_F(ScoresWindowsTest, NamesInAnotherScriptAreDrawnOnTheDialogAndTheBoard) {
  auto pixels_of = [](const Form& f, const Control& c) {
    Renderer renderer;
    Raster r;
    renderer.render(f, r);
    std::vector<std::uint32_t> out;
    const int x0 = static_cast<int>(c.abs_left() / kTwipsPerPixel), y0 = static_cast<int>(c.abs_top() / kTwipsPerPixel);
    for (int y = y0; y < y0 + static_cast<int>(c.Height.get() / kTwipsPerPixel); ++y)
      for (int x = x0; x < x0 + static_cast<int>(c.Width.get() / kTwipsPerPixel); ++x)
        out.push_back(r.pixels[static_cast<std::size_t>(y) * r.width + x]);
    return out;
  };
  struct Seen {
    std::vector<std::uint32_t> box, row;
  };
  auto name_a_score = [&](const std::string& name) {
    close_all_windows();
    write_settings(kLowerCaseTable);
    finish_game(650);
    GameOverDialog& dialog = game_over_dialog_object();
    dialog.name_box.insert_text(name);
    Seen seen;
    seen.box = pixels_of(dialog, dialog.name_box);
    dialog.StoreHighScoreName();
    EXPECT_EQ(score_board_object().place5.Caption.get(), " 5. " + name + " - 650");
    seen.row = pixels_of(score_board_object(), score_board_object().place5);
    return seen;
  };
  const Seen wang = name_a_score("王小明"), li = name_a_score("李大龙");
  EXPECT_NE(wang.box, li.box);
  EXPECT_NE(wang.row, li.row);
}

}  // namespace
}  // namespace qorv
