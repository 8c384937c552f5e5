// The main menu, skins screen and about box (linked with the game's windows) where a scenario
// cannot look: the bytes of qorv.ini, a settings file deleted or changed behind the menu's
// back, credits files of every shape, and the pixels of the scrolling credits.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/program.h"
#include "app/windows.h"
#include "platform/app.h"
#include "platform/headless/headless_backend.h"
#include "screens/about.h"
#include "screens/help.h"
#include "screens/skins.h"
#include "settings/ini.h"
#include "shell/settings_path.h"
#include "support/headless_game.h"

// fontconfig keeps a few hundred bytes of its own for good once a bold face has been matched;
// the leak checker is told to look past that library, not past ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace qorv {
namespace {

namespace fs = std::filesystem;

// Counts what reaches the screen: a window's drawing that is never presented is not seen.
class PresentCountingBackend : public HeadlessBackend {
 public:
  void present(Form& form) override { ++presents[form.name()]; }
  void present_areas(Form& form, const std::vector<Rect>&) override { ++presents[form.name()]; }
  std::map<std::string, int> presents;
};

class FrontEndTest : public HeadlessGameTest<PresentCountingBackend> {
 protected:
  void SetUp() override {
    HeadlessGameTest::SetUp();
    backend_.on_message_box_line = [this](const std::string& line) { message_boxes_ += line + "\n"; };
  }

  void TearDown() override {
    HeadlessGameTest::TearDown();
    message_boxes_.clear();
    backend_.take_calls();
  }

  MainMenu& menu() { return main_menu_object(); }

  // Lets the virtual clock run: timers fire as they fall due.
  void wait_ms(int ms) {
    const std::int64_t until = backend_.now_ns() + std::int64_t{ms} * 1'000'000;
    while (backend_.now_ns() < until) {
      std::int64_t next = app().next_deadline();
      if (next < 0 || next > until) next = until;
      if (next > backend_.now_ns()) backend_.set_now(next);
      app().DoEvents();
    }
  }

  // Where the game itself says its settings are.
  std::string settings_bytes() const { return read_bytes(settings_path()); }
  std::string stored_speed() const { return ReadINI("Settings", "Ballspeed", settings_path()); }

  std::string message_boxes_;
};

// --- Main menu -----------------------------------------------------------------------------

TEST_F(FrontEndTest, FirstRunWritesTheTwentyThreeDefaultsInOrderWithUpperCaseKeys) {
  start_program();
  std::string expected = "[Scores]\r\n";
  for (int n = 1; n <= 10; ++n) expected += "SCORE" + std::to_string(n) + "=0\r\n";
  expected += "[Names]\r\n";
  for (int n = 1; n <= 10; ++n) expected += "SCORE" + std::to_string(n) + "=Empty\r\n";
  expected += "[Skins]\r\nBALL=1200\r\nPADDLE=Paddle1\r\n[Settings]\r\nBALLSPEED=20\r\n";
  EXPECT_EQ(settings_bytes(), expected);
}

TEST_F(FrontEndTest, AnExistingFileIsNotRewrittenByTheStartUp) {
  const std::string mine = "[Settings]\r\nBALLSPEED=33\r\n[Skins]\r\nBALL=1800\r\nPADDLE=Paddle4\r\n";
  write_file("qorv.ini", mine);
  start_program();
  EXPECT_EQ(menu().speed_bar.Value.get(), 33);
  EXPECT_EQ(settings_bytes(), mine);
}

TEST_F(FrontEndTest, StartUpChainPutsTheSkinsScreenThenTheMenuThenThePlayFieldInFront) {
  write_file("qorv.ini", "[Settings]\r\nBALLSPEED=20\r\n[Skins]\r\nBALL=1200\r\nPADDLE=Paddle1\r\n");
  start_program();
  // The play field's set-up loads the skins screen (topmost) and closes it (the menu, still
  // loading, goes in front), then makes itself topmost; what follows is the play field's own.
  const std::vector<std::string> calls = backend_.take_calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
            (std::vector<std::string>{"SetWindowPos Form10 -1", "SetWindowPos Form2 -1", "SetWindowPos Form1 -1"}));
  EXPECT_TRUE(menu().Visible.get());
  EXPECT_TRUE(menu().topmost);
}

TEST_F(FrontEndTest, NewGameAfterTheFileWasDeletedShowsTheMessageAndWritesNothing) {
  start_program();
  ASSERT_TRUE(fs::remove(settings_path()));
  menu().new_game_red.Click();
  EXPECT_EQ(message_boxes_,
            "msgbox \"Qorv.ini file missing or corrupted. Please restart the game to fix this problem.\" "
            "\"Qorv 2000\" 0x10 -> 1\n");
  EXPECT_FALSE(play_field_object().loaded());
  EXPECT_TRUE(menu().loaded());
  EXPECT_TRUE(menu().Visible.get());
  EXPECT_FALSE(fs::exists(settings_path()));
  // The start-up, run again (as the board's Exit does), writes the defaults once more.
  menu().Form_Load();
  EXPECT_EQ(ReadINI("Names", "Score10", settings_path()), "Empty");
  EXPECT_EQ(stored_speed(), "20");
}

TEST_F(FrontEndTest, SpeedIsStoredAtOnceButNotWhenTheBarKeepsItsValue) {
  start_program();
  ScrollBar& bar = menu().speed_bar;
  // Something else changed the stored speed: the bar, set to the value it has, leaves it.
  WriteINI("Settings", "Ballspeed", "45", settings_path());
  bar.Value = 20;
  EXPECT_EQ(stored_speed(), "45");
  // Each real change is written at once.
  bar.Value = 21;
  EXPECT_EQ(stored_speed(), "21");
  bar.builtin_mouse_down(2000, 120, 0, 1);  // right arrow
  bar.builtin_mouse_up(2000, 120);
  EXPECT_EQ(stored_speed(), "22");
  // A drag stores the values on the way: half-way, the file already holds the figure shown.
  bar.builtin_mouse_down(750, 120, 0, 1);  // on the thumb
  bar.builtin_mouse_move(1300, 120);
  EXPECT_GT(bar.Value.get(), 22);
  EXPECT_EQ(stored_speed(), std::to_string(bar.Value.get()));
  EXPECT_EQ(menu().speed_figure.Caption.get(), stored_speed());
  bar.builtin_mouse_up(1300, 120);
}

// --- Skins screen --------------------------------------------------------------------------

TEST_F(FrontEndTest, BallFrameMovesOnlyForANumberThatCanPlaceIt) {
  struct Case {
    const char* stored;
    float left;
  };
  for (const Case& c :
       {Case{"999", 999}, Case{" 1800 ", 1800}, Case{"-30.5", -30.5f}, Case{"abc", 1200}, Case{"", 1200},
        Case{"12px", 1200}, Case{"1e30", 1200}, Case{"inf", 1200}, Case{"0x10", 1200}}) {
    write_file("qorv.ini", std::string("[Skins]\r\nBALL=") + c.stored + "\r\nPADDLE=Paddle1\r\n");
    start_program();
    menu().skins_red.Click();
    EXPECT_EQ(skins_screen_object().ball_frame.Left.get(), c.left) << '"' << c.stored << '"';
    EXPECT_EQ(skins_screen_object().ball_frame.Top.get(), 2520.0f) << '"' << c.stored << '"';
    TearDown();
    SetUp();
  }
}

// --- About box -----------------------------------------------------------------------------

TEST(CreditsBufferHeight, FromTheNumberAtTheStartOfLineOneCapped) {
  struct Case {
    const char* line;
    float line_height;
    std::int32_t pixels;
  };
  for (const Case& c :
       {Case{"3", 19, 257}, Case{"0", 19, 200}, Case{"", 19, 200}, Case{"lines: 3", 19, 200},
        Case{"  12 credit lines", 19, 428}, Case{"2.5", 10, 225}, Case{"-4", 19, 200}, Case{"800", 19, 15400},
        Case{"900", 19, 16384}, Case{"99999999999999999999999999999999", 19, 16384}}) {
    EXPECT_EQ(credits_buffer_height(c.line, c.line_height), c.pixels) << '"' << c.line << '"';
  }
}

class AboutBoxTest : public FrontEndTest {
 protected:
  void open_about() {
    start_program();
    menu().about_item.Click();
  }
  AboutBox& box() { return about_box_object(); }
  int line_height() { return static_cast<int>(box().credits_buffer.canvas.TextHeight("Test Height")); }

  // Whether rows [first, last) of the buffer hold any pixel of exactly this colour.
  bool band_has(int first, int last, Color c) {
    const Canvas& b = box().credits_buffer.canvas;
    for (int y = first; y < last; ++y)
      for (int x = 0; x < b.width_px(); ++x)
        if (b.pixel(x, y) == c.argb()) return true;
    return false;
  }
};

// Whatever stands under the name, if it is not an ordinary file the box opens at once, as for a
// missing file: a named pipe with no writer, or a device that never ends, used to hang it.
TEST_F(AboutBoxTest, MissingOrUnreadableCreditsOpenAnEmptyBufferOf200Pixels) {
  const std::function<void(const fs::path&)> makers[] = {
      [](const fs::path&) {},
      [](const fs::path& p) { fs::create_directory(p); },
      [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
      [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
      [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); },
  };
  for (const auto& make : makers) {
    make(dir_ / "credits.txt");
    open_about();
    EXPECT_TRUE(box().Visible.get());
    EXPECT_FALSE(menu().Enabled.get());
    EXPECT_EQ(box().BufferHeight, 196);  // 200 with its two-pixel border
    EXPECT_EQ(box().ScrollY, 251);
    EXPECT_FALSE(band_has(0, box().BufferHeight, kGreen));
    wait_ms(500);
    EXPECT_EQ(box().ScrollY, 241);
    TearDown();
    SetUp();
  }
}

// Lines far wider than the box (40 of 64 KiB, within what is read of the file) are cut to the
// part that can show, yet still cover the buffer edge to edge in every row, as a line only a
// little wider than the buffer, drawn whole, does.
TEST_F(AboutBoxTest, LongCreditLinesStillCoverTheBufferEdgeToEdge) {
  constexpr int kLines = 40;
  auto uncovered_columns = [&](std::size_t letters) {
    std::string credits = std::to_string(kLines) + "\n";
    for (int i = 0; i < kLines; ++i) credits += std::string(letters, 'W') + "\n";
    write_file("credits.txt", credits);
    open_about();
    const Canvas& b = box().credits_buffer.canvas;
    EXPECT_GT(b.TextWidth(std::string(101, 'W')), box().credits_buffer.ScaleWidth())
        << "the shorter line must not fit either";
    const std::uint32_t background = b.pixel(0, b.height_px() - 1);
    const int row = line_height() + 3;
    // For each row of text, the columns where no letter or shadow shows.
    std::vector<int> uncovered;
    for (int line = 0; line < kLines; ++line) {
      int empty = 0;
      for (int x = 0; x < b.width_px(); ++x) {
        bool ink = false;
        for (int y = line * row; y < (line + 1) * row && y < b.height_px() && !ink; ++y)
          ink = b.pixel(x, y) != background;
        if (!ink) ++empty;
      }
      uncovered.push_back(empty);
    }
    TearDown();
    SetUp();
    return uncovered;
  };
  const std::vector<int> none(kLines, 0);
  EXPECT_EQ(uncovered_columns(101), none);
  EXPECT_EQ(uncovered_columns(64 * 1024 + 1), none);
}

TEST_F(AboutBoxTest, AHugeLineCountIsCappedAndTheRestOfALongFileIsLeft) {
  std::string credits = "4000000000\n";
  for (int i = 0; i < 3000; ++i) credits += "Line " + std::to_string(i) + "\n";
  write_file("credits.txt", credits);
  open_about();
  EXPECT_EQ(box().BufferHeight, AboutBox::kMaxBufferPx - 4);
  EXPECT_EQ(box().credits_buffer.canvas.height_px(), AboutBox::kMaxBufferPx - 4);
  // The rows that fit are drawn down to the bottom of the buffer.
  EXPECT_TRUE(band_has(box().BufferHeight - 40, box().BufferHeight, kGreen));
  // Reading stopped after the last row that starts inside the buffer.
  const int row = line_height() + 3;
  const int rows_that_fit = (box().BufferHeight + row - 1) / row;
  EXPECT_EQ(box().CreditLine, "Line " + std::to_string(rows_that_fit - 1));
}

TEST_F(AboutBoxTest, CreditLinesAreCentredShadowedRowsAndAnEmptyLineIsAnEmptyRow) {
  write_file("credits.txt", "3 lines\r\nFirst credit\r\n\r\nThird\r\n");
  open_about();
  const int lh = line_height();
  const int row = lh + 3;
  EXPECT_EQ(box().BufferHeight, 3 * lh + 200 - 4);
  EXPECT_EQ(box().CreditLine, "Third");
  EXPECT_TRUE(band_has(0, row, kGreen));
  EXPECT_TRUE(band_has(0, row, kBlack));
  EXPECT_FALSE(band_has(row, 2 * row, kGreen));
  EXPECT_FALSE(band_has(row, 2 * row, kBlack));
  EXPECT_TRUE(band_has(2 * row, 3 * row, kGreen));
  EXPECT_FALSE(band_has(3 * row, box().BufferHeight, kGreen));

  // Green letters stand 3 pixels right of their black shadow, centred in the buffer.
  const Canvas& b = box().credits_buffer.canvas;
  int green_min = b.width_px(), green_max = -1, black_min = b.width_px();
  for (int y = 0; y < row; ++y) {
    for (int x = 0; x < b.width_px(); ++x) {
      if (b.pixel(x, y) == kGreen.argb()) {
        green_min = std::min(green_min, x);
        green_max = std::max(green_max, x);
      }
      if (b.pixel(x, y) == kBlack.argb()) black_min = std::min(black_min, x);
    }
  }
  EXPECT_EQ(green_min - black_min, 3);
  const int left_margin = green_min - 3;
  const int right_margin = b.width_px() - 1 - (green_max - 3);
  EXPECT_NEAR(left_margin, right_margin, 4);
}

TEST_F(AboutBoxTest, CreditsRiseOnePixelPerTickAndRestartFromTheBottom) {
  write_file("credits.txt", "0\n");
  open_about();
  // Mark each row of the buffer so that every copied row can be told apart.
  Canvas& b = box().credits_buffer.canvas;
  for (int y = 0; y < b.height_px(); ++y) b.set_pixel(y % b.width_px(), y, RGB(0, 255, y % 256));
  const Canvas& window = box().canvas;
  auto window_shows_buffer_from = [&](int top) {
    for (int y = std::max(top, 0); y < window.height_px(); ++y)
      for (int x = 0; x < b.width_px(); ++x)
        if (window.pixel(x, y) != b.pixel(x, y - top)) return false;
    return true;
  };
  wait_ms(3000);  // 60 ticks: the last copy went to 251 - 59
  EXPECT_EQ(box().ScrollY, 191);
  EXPECT_TRUE(window_shows_buffer_from(192));
  // Each copy is put on the screen.
  const int presents = backend_.presents["Form11"];
  wait_ms(50);
  EXPECT_TRUE(window_shows_buffer_from(191));
  EXPECT_EQ(backend_.presents["Form11"], presents + 1);

  // Covering the box loses the copies until the next tick draws them again, one higher.
  InputEvent expose;
  expose.kind = InputEvent::Kind::Expose;
  expose.form = &box();
  app().post(expose);
  app().DoEvents();
  EXPECT_EQ(window.pixel(0, 200), RGB(64, 64, 64).argb());
  wait_ms(50);
  EXPECT_TRUE(window_shows_buffer_from(190));

  // One pass lasts 251 + 196 + 1 ticks: 448 ticks after opening, ScrollY is back at 251.
  wait_ms(447 * 50 - 3100);
  EXPECT_EQ(box().ScrollY, -196);
  wait_ms(50);
  EXPECT_EQ(box().ScrollY, 251);
  EXPECT_EQ(box().BufferHeight, 196);
  EXPECT_TRUE(box().scroll_timer.Enabled.get());
  wait_ms(50);
  EXPECT_EQ(box().ScrollY, 250);
}

// The help window names the settings file the game really uses on this machine, the one the
// menu has just written, and closing it gives the menu back.
TEST_F(FrontEndTest, HelpNamesTheRealSettingsFileAndGivesTheMenuBack) {
  start_program();
  menu().help_item.Click();
  HelpWindow& help = help_window_object();
  ASSERT_TRUE(help.Visible.get());
  EXPECT_FALSE(menu().Enabled.get());
  const std::string shown = help.lines(HelpWindow::kLines - 1).Caption.get();
  EXPECT_EQ(shown, settings_path());
  EXPECT_TRUE(fs::equivalent(shown, dir_ / "qorv.ini")) << shown;
  int escape = kKeyEscape;
  help.Form_KeyDown(escape, 0);
  EXPECT_FALSE(help.loaded());
  EXPECT_TRUE(menu().Enabled.get());
}

}  // namespace
}  // namespace qorv
