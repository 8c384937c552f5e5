// The scenario runner on a small window of its own: names, quoting, every command, exit
// statuses, and input that waits for the next yield while the game is stopped between passes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

#include "art/picture_provider.h"
#include "platform/app.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_text.h"
#include "platform/system.h"
#include "platform/text_box.h"
#include "script/parser.h"
#include "script/runner.h"

namespace qorv {
namespace {

// A window with a picture box in front of a label, a text box, a scroll bar, a menu, a timer
// that runs paced passes like the game tick and one that just counts.
class ProbeForm : public Form {
 public:
  // The names given to reg and var are the ones scripts use after "Probe.". The control members
  // are already built when this body runs, so their addresses and handlers can be handed out here,
  // while positions and captions wait for create_controls.
  ProbeForm() : Form("Probe") {
    reg(front, "front");
    reg(back, "back");
    reg(cells, "cell");
    reg(box, "box");
    reg(bar, "bar");
    reg(tick, "tick");
    reg(slow, "slow");
    reg(file, "file");
    reg(quit, "quit");
    // The third argument lets a script read the value while the window is not loaded: "get
    // Probe.passes" then prints 0, where "get Probe.clicks" prints "unloaded".
    var("passes", access(passes), true);
    var("clicks", access(clicks));
    var("log", access(log));
    var("slow_ticks", access(slow_ticks));
    tick.paces_passes = true;
    // The handler does not return while the timer is enabled. Input arrives inside DoEvents,
    // before the counter goes up, so an event delivered during the 4th pass still sees passes at
    // 3. Because Enabled is tested at the end, a pass that turns it off is still completed and
    // counted.
    tick.Tick = [this] {
      PassPacer pacer;
      do {
        pacer.next();
        app().DoEvents();
        ++passes;
      } while (tick.Enabled.get());
    };
    slow.Tick = [this] { ++slow_ticks; };
    // An entry reads like "down2@30,30p3;": button, position within the control, and the passes
    // completed so far. The right button also ends the tick loop, which gives scripts a way to
    // stop it by input alone.
    front.MouseDown = [this](int button, int, float x, float y) {
      log += "down" + std::to_string(button) + "@" + format_float(x) + "," + format_float(y) + "p" +
             std::to_string(passes) + ";";
      if (button == kRightButton) tick.Enabled = false;
    };
    front.Click = [this] { ++clicks; };
    back.Click = [this] { log += "back;"; };
    box.KeyDown = [this](int& keycode, int) { log += "boxkey" + std::to_string(keycode) + ";"; };
    // The box's return value goes into the log, so a script can check that its queued answer
    // really reached the calling code.
    quit.Click = [this] { log += "quit" + std::to_string(MsgBox("Really?", MB_YESNO | MB_ICONQUESTION)) + ";"; };
  }
  void Form_KeyDown(int& keycode, int) override { log += "key" + std::to_string(keycode) + ";"; }
  // Refuses to close while the tick is enabled; a script has to turn the timer off before "close
  // Probe" can succeed.
  void Form_QueryUnload(int& cancel, int) override {
    if (tick.Enabled.get()) cancel = 1;
  }
  // Logs moves over the bare background only. A move over a control leaves no "bg@" entry, which
  // is how the tests tell who received it.
  void Form_MouseMove(int, int, float x, float y) override {
    log += "bg@" + format_float(x) + "," + format_float(y) + ";";
  }

  PictureBox front{*this};
  Label back{*this};
  ControlArray<Image, 3> cells{*this};
  TextBox box{*this};
  ScrollBar bar{*this};
  Timer tick{*this}, slow{*this};
  MenuItem file{*this}, quit{*this};
  std::int16_t passes = 0;
  int clicks = 0;
  int slow_ticks = 0;
  std::string log;

 protected:
  void create_controls() override {
    Caption = "Probe";
    BackColor = kBlack;
    KeyPreview = true;
    set_client_size(3000, 1500);
    // The picture box covers 0 to 600 both ways and the label 300 to 1200 across and 0 to 300
    // down. They overlap at 300 to 600 across, 0 to 300 down, and the mouse test clicks there on
    // purpose.
    front.Left = 0;
    front.Top = 0;
    front.Width = 600;
    front.Height = 600;
    front.BackColor = kRed;
    back.Left = 300;
    back.Top = 0;
    back.Width = 900;
    back.Height = 300;
    back.Caption = "Back label";
    for (int i = 0; i < 3; ++i) {
      // The lefts come out at 1500, 1800 and 2100 for indexes 0, 1 and 2. The dump test relies on
      // the 1800 of cell(1).
      cells(i).Left = 1500.0f + 300.0f * static_cast<float>(i);
      cells(i).Top = 900;
      cells(i).Width = 240;
      cells(i).Height = 240;
    }
    box.Left = 1500;
    box.Top = 300;
    box.Width = 1200;
    box.Height = 300;
    // Counts characters, not bytes: "héllo" fits whole although its é takes two bytes in UTF-8.
    box.MaxLength = 5;
    bar.Left = 1500;
    bar.Top = 0;
    bar.Width = 1200;
    bar.Height = 255;
    bar.Min = 1;
    bar.Max = 70;
    tick.Interval = 1;
    // Starts switched off, so a script that never enables it runs no passes and the pass count
    // stays 0.
    tick.Enabled = false;
    slow.Interval = 100;
    slow.Enabled = true;
    file.Caption = "&File";
    quit.Caption = "&Quit";
    quit.parent = &file;
  }
};

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_text_engine(&text_);
    set_picture_provider(&art::picture_provider());
    app().set_backend(&backend_);
    dir_ = std::filesystem::temp_directory_path() / ("qorv-runner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    backend_.set_program_folder(dir_.string());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs one script and returns its exit status. The output streams are emptied and the Runner is
  // new each time, but form_ and backend_ carry over, so a second run in the same test finds the
  // window still loaded and its properties as the last script left them. With update_shots set,
  // "match" writes the picture instead of comparing it.
  int run(const std::string& script, bool update_shots = false) {
    out_.str("");
    err_.str("");
    script::Runner runner(backend_, out_, err_);
    runner.start = [this] { form_.Show(); };
    runner.shots_folder = dir_.string();
    runner.update_shots = update_shots;
    return runner.run(script);
  }

  // The app and the text engine setting hold pointers to these members. form_ is declared last so
  // that it is destroyed first, while the backend and the text engine still exist.
  TtfTextEngine text_;
  HeadlessBackend backend_;
  std::filesystem::path dir_;
  std::ostringstream out_, err_;
  ProbeForm form_;
};

TEST_F(RunnerTest, ResolvesNamesOfWindowsControlsArraysVariablesAndScreen) {
  ASSERT_EQ(run("start\n"
                "set Probe.cell(2).Left 77.5\n"
                "get Probe.cell(2).Left\n"
                "get Probe.Caption\n"
                "get Probe.Loaded\n"
                "get Probe.passes\n"
                "get Probe.front.Picture\n"
                "get Screen.CursorX\n"),
            0)
      << err_.str();
  EXPECT_EQ(out_.str(),
            "Probe.cell(2).Left=77.5\nProbe.Caption=Probe\nProbe.Loaded=true\nProbe.passes=0\n"
            "Probe.front.Picture=none\nScreen.CursorX=512\n");
}

// There is no "start" here, so the window must stay unloaded through all four reads. Loading it as
// a side effect of a lookup would change the very state a script is checking.
TEST_F(RunnerTest, ReadingNeverLoadsAWindow) {
  ASSERT_EQ(run("get Probe.front.Left\nget Probe.clicks\nget Probe.passes\nget Probe.Loaded\n"), 0) << err_.str();
  EXPECT_EQ(out_.str(), "Probe.front.Left=unloaded\nProbe.clicks=unloaded\nProbe.passes=0\nProbe.Loaded=false\n");
  EXPECT_FALSE(form_.loaded());
}

// Blank lines count towards the line number, as the "3:" case shows. The cases share one window
// and one backend. None of them brings up a message box, so the last case can still expect that
// there has been none.
TEST_F(RunnerTest, ScriptErrorsExitTwoWithLineAndReason) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"start\nfrobnicate\n", "2: unknown command: frobnicate"},
      {"get Nowhere.Caption\n", "1: unknown window: Nowhere"},
      {"start\n\nget Probe.nothing\n", "3: unknown name: Probe.nothing"},
      {"get Probe.front.Colour\n", "1: unknown property: Probe.front.Colour"},
      {"get Probe.cell.Left\n", "1: a control array needs an index: Probe.cell"},
      {"wait\n", "1: wait takes 1 arguments, got 0"},
      {"wait soon\n", "1: not a number of milliseconds: soon"},
      {"start\nset Probe.front.Left wide\n", "2: not a value for Probe.front.Left: wide"},
      {"set Probe.Loaded true\n", "1: Probe.Loaded cannot be set"},
      {"get \"Probe.Caption\n", "1: unterminated quote"},
      {"answer 3\n", "1: an answer is 1, 2, 4, 6 or 7: 3"},
      {"start\nshot MsgBox box.png\n", "2: no message box came up yet"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.script), script::Runner::kScriptError) << c.script;
    EXPECT_EQ(err_.str(), std::string(c.message) + "\n") << c.script;
  }
}

TEST_F(RunnerTest, ExpectFailureExitsOneAndStopsTheRun) {
  EXPECT_EQ(run("start\nexpect Probe.Caption Probe\nexpect Probe.clicks 3\nget Probe.Caption\n"), 1);
  EXPECT_EQ(err_.str(), "3: expected Probe.clicks=3, got 0\n");
  EXPECT_EQ(out_.str(), "");  // nothing after the failed expect ran
}

TEST_F(RunnerTest, QuotingAndComments) {
  ASSERT_EQ(run("start   # comment\n"
                "  # a whole comment line\n"
                "set Probe.back.Caption \"a # b \\\"c\\\" \\\\ d\"   # trailing\n"
                "expect Probe.back.Caption \"a # b \\\"c\\\" \\\\ d\"\n"
                "get Probe.back.Caption\n"),
            0)
      << err_.str();
  EXPECT_EQ(out_.str(), "Probe.back.Caption=a # b \"c\" \\ d\n");
}

TEST_F(RunnerTest, MouseGoesToTheFrontMostControlAndClickNeedsTheSameControl) {
  // Coordinates are relative to the named control: 750 on the label is 1050 in the window, clear
  // of the picture box. "down" and "up" act where the last move left the mouse. The second press
  // starts on the picture box and ends on the label, so neither control's Click runs: the count
  // stays at 1 and the log gains no second "back;".
  ASSERT_EQ(run("start\n"
                "click Probe.front 450 150\n"  // over both: the picture box is in front
                "click Probe.back 750 150\n"   // right of the picture box: the label
                "move Probe 2000 1200\n"       // the background
                "move Probe.front 10 10\n"
                "down left\n"
                "move Probe.back 800 100\n"
                "up left\n"  // released elsewhere: no click
                "expect Probe.clicks 1\n"
                "get Probe.log\n"),
            0)
      << err_.str();
  EXPECT_EQ(out_.str(), "Probe.log=down1@450,150p0;back;bg@2000,1200;down1@10,10p0;\n");
}

TEST_F(RunnerTest, KeysTypingAndTextBoxLimit) {
  // The click gives the text box the focus. "type" puts in characters without a KeyDown, so only
  // the later key 13 shows up in the log.
  ASSERT_EQ(run("start\n"
                "click Probe.box\n"
                "type Probe \"héllo world\"\n"
                "key Probe 13\n"
                "expect Probe.box.Text héllo\n"
                "get Probe.log\n"),
            0)
      << err_.str();
  // Keyboard preview sees the key first, then the text box.
  EXPECT_EQ(out_.str(), "Probe.log=key13;boxkey13;\n");
}

// Function keys are 111 plus their number, from F1 = 112 to F24 = 135, and a leading zero is
// refused. A lone "F" is the letter, 70. Names and letters ignore case, and plain numbers are
// taken up to 65535. Shift states add up from Shift 1, Ctrl 2 and Alt 4, so "Ctrl+Shift" is 3; a
// part named twice or left empty is refused.
TEST(ScriptKeys, NamesAndNumbersGiveTheSameCodes) {
  const struct {
    const char* text;
    std::optional<int> code;
  } keys[] = {{"13", 13},
              {"Return", 13},
              {"enter", 13},
              {"ESCAPE", 27},
              {"Esc", 27},
              {"F1", 112},
              {"f7", 118},
              {"F8", 119},
              {"F24", 135},
              {"F0", std::nullopt},
              {"F25", std::nullopt},
              {"F07", std::nullopt},
              {"a", 65},
              {"Z", 90},
              {"Left", 37},
              {"PageDown", 34},
              {"Backspace", 8},
              {"Delete", 46},
              {"65535", 65535},
              {"65536", std::nullopt},
              {"-1", std::nullopt},
              {"", std::nullopt},
              {"AB", std::nullopt},
              {"F", 70}};
  for (const auto& k : keys) EXPECT_EQ(script::parse_key(k.text), k.code) << k.text;
  const struct {
    const char* text;
    std::optional<int> shift;
  } shifts[] = {{"0", 0},
                {"7", 7},
                {"8", std::nullopt},
                {"Shift", 1},
                {"ctrl", 2},
                {"Alt", 4},
                {"Ctrl+Shift", 3},
                {"shift+ctrl+alt", 7},
                {"Ctrl+", std::nullopt},
                {"Ctrl+Ctrl", std::nullopt},
                {"Meta", std::nullopt},
                {"", std::nullopt}};
  for (const auto& s : shifts) EXPECT_EQ(script::parse_shift(s.text), s.shift) << s.text;
}

TEST_F(RunnerTest, NamedKeysReachTheWindowAsTheirCodes) {
  // The log shows only the key code, since the window's handler ignores the shift argument. The
  // text box was never clicked, so no "boxkey" entries appear.
  ASSERT_EQ(run("start\nkey Probe Return\nkey Probe F7 Ctrl+Shift\nget Probe.log\n"), 0) << err_.str();
  EXPECT_EQ(out_.str(), "Probe.log=key13;key118;\n");
  EXPECT_EQ(run("start\nkey Probe F99\n"), script::Runner::kScriptError);
  EXPECT_EQ(err_.str(), "2: not a key code: F99\n");
  EXPECT_EQ(run("start\nkey Probe F7 Hyper\n"), script::Runner::kScriptError);
  EXPECT_EQ(err_.str(), "2: not a shift state: Hyper\n");
}

TEST_F(RunnerTest, ScrollBarArrowsAndMenuItemsAndMessageBoxes) {
  // The bar starts at its Min of 1; two steps right and one left give 1 + 1 + 1 - 1 = 2. Each
  // answer must be queued before the click, because the click handler calls MsgBox and needs the
  // result at once. The 0x24 is MB_YESNO (4) plus MB_ICONQUESTION (0x20).
  ASSERT_EQ(run("start\n"
                "click Probe.bar 1150 100\n"  // right arrow
                "click Probe.bar 1150 100\n"
                "click Probe.bar 20 100\n"  // left arrow
                "expect Probe.bar.Value 2\n"
                "answer 6\n"
                "click Probe.quit\n"
                "answer 7\n"
                "click Probe.quit\n"
                "get Probe.log\n"),
            0)
      << err_.str();
  EXPECT_EQ(out_.str(),
            "msgbox \"Really?\" \"Qorv 2000\" 0x24 -> 6\n"
            "msgbox \"Really?\" \"Qorv 2000\" 0x24 -> 7\n"
            "Probe.log=quit6;quit7;\n");

  // The last box as a player sees it, with the blue question icon at its place.
  const std::string png = (dir_ / "box.png").string();
  // This run opens no box: the backend still remembers the last one from the run before.
  ASSERT_EQ(run("shot MsgBox " + png + "\n"), 0) << err_.str();
  EXPECT_TRUE(std::filesystem::exists(png));
  Raster r;
  ASSERT_TRUE(backend_.render_last_box(r));
  // Row 28, column 18 of the rendered box. The low byte is blue and bits 16 to 23 are red; blue
  // must lead by more than 60, so a grey or white pixel fails.
  const std::uint32_t disc = r.pixels[static_cast<std::size_t>(12 + 16) * r.width + 12 + 6];  // left of the sign
  EXPECT_GT(disc & 0xFF, ((disc >> 16) & 0xFF) + 60) << std::hex << disc;
}

TEST_F(RunnerTest, AMessageBoxNobodyAnsweredFailsTheScript) {
  // One answer for two boxes: the second finds none and the script stops there, at its line.
  EXPECT_EQ(run("start\nanswer 6\nclick Probe.quit\nclick Probe.quit\nget Probe.log\n"), script::Runner::kExpectFailed);
  EXPECT_EQ(err_.str(), "4: a message box nobody answered: msgbox \"Really?\" \"Qorv 2000\" 0x24 -> 7\n");
  EXPECT_EQ(out_.str().find("Probe.log"), std::string::npos) << out_.str();
}

TEST_F(RunnerTest, WaitFiresTimersOnTheVirtualClock) {
  // The timer's interval is 100 ms: nothing at 99, the first tick at 100, and the eleventh at
  // 1100.
  ASSERT_EQ(run("start\nwait 99\nexpect Probe.slow_ticks 0\nwait 1\nexpect Probe.slow_ticks 1\nwait 1000\n"
                "expect Probe.slow_ticks 11\n"),
            0)
      << err_.str();
}

TEST_F(RunnerTest, PassesStopBetweenPassesAndInputWaitsForTheNextYield) {
  // The click is logged with "p3" because the counter rises only after the yield that delivers it.
  // Its right button turns the timer off, the 4th pass finishes, and the loop ends; "passes 5"
  // then returns early with the count at 4 rather than waiting for passes that will not come.
  ASSERT_EQ(run("start\n"
                "set Probe.tick.Enabled true\n"
                "passes 3\n"
                "expect Probe.passes 3\n"     // three passes completed, stopped before the 4th yield
                "rclick Probe.front 30 30\n"  // queued: delivered at the 4th pass's yield
                "expect Probe.log \"\"\n"
                "passes 5\n"  // the tick ends after the 4th pass
                "expect Probe.passes 4\n"
                "expect Probe.tick.Enabled false\n"
                "get Probe.log\n"),
            0)
      << err_.str();
  EXPECT_EQ(out_.str(), "Probe.log=down2@30,30p3;\n");
}

TEST_F(RunnerTest, WaitLetsPassesRunAtTheGamePace) {
  // 240 passes a second: 100 ms hold 24 passes, after the first one that comes right away.
  ASSERT_EQ(run("start\nset Probe.tick.Enabled true\nwait 100\nget Probe.passes\nwait 1000\nget Probe.passes\n"), 0)
      << err_.str();
  std::istringstream lines(out_.str());
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  const int a = std::stoi(first.substr(first.find('=') + 1));
  const int b = std::stoi(second.substr(second.find('=') + 1));
  // One pass of slack covers the one that comes right away. The second figure is a difference, so
  // that offset cancels out and 1000 ms must give exactly 240.
  EXPECT_NEAR(a, 24, 1);
  EXPECT_EQ(b - a, 240);
}

TEST_F(RunnerTest, ScriptMayEndWhileTheGameRuns) {
  // Nothing in the script turns the timer off, so the run has to end with status 0 while the tick
  // handler is still inside its loop.
  EXPECT_EQ(run("start\nset Probe.tick.Enabled true\npasses 2\nexpect Probe.passes 2\n"), 0) << err_.str();
}

TEST_F(RunnerTest, CloseIsRefusedWhileTheTickRunsAndDumpListsEverythingSorted) {
  // The first close is cancelled by Form_QueryUnload. After Enabled is set to false, one more pass
  // lets the handler reach its loop condition and return before the second close.
  ASSERT_EQ(run("start\nset Probe.tick.Enabled true\npasses 1\nclose Probe\npasses 1\nexpect Probe.Loaded true\n"
                "set Probe.tick.Enabled false\npasses 1\nclose Probe\nexpect Probe.Loaded false\n"),
            0)
      << err_.str();
  ASSERT_EQ(run("start\ndump Probe\n"), 0) << err_.str();
  const std::string dump = out_.str();
  EXPECT_NE(dump.find("Probe.cell(1).Left=1800\n"), std::string::npos);
  EXPECT_NE(dump.find("Probe.passes="), std::string::npos);
  std::istringstream in(dump);
  std::string prev, line;
  while (std::getline(in, line)) {
    // Strictly less, so this rules out repeated lines as well as wrong order.
    EXPECT_LT(prev, line);
    prev = line;
  }
}

TEST_F(RunnerTest, CallsPixelAndShot) {
  const std::string png = (dir_ / "probe.png").string();
  ASSERT_EQ(run("start\n"
                "calls\n"
                "pixel Probe 5 5\n"
                "shot Probe " +
                png + "\n"),
            0)
      << err_.str();
  EXPECT_EQ(out_.str(), "Probe(5,5)=0 0 0\n");
  EXPECT_TRUE(std::filesystem::exists(png));
  // The right and bottom edges of a clip rectangle lie outside it, so a cursor sent to 100, 100
  // stops at 29, 39.
  RECT r{10, 20, 30, 40};
  ClipCursor(&r);
  SetCursorPos(100, 100);
  ASSERT_EQ(run("calls\nget Screen.CursorX\nget Screen.CursorY\n"), 0) << err_.str();
  EXPECT_EQ(out_.str(), "ClipCursor 10 20 30 40\nSetCursorPos 100 100\nScreen.CursorX=29\nScreen.CursorY=39\n");
}

TEST_F(RunnerTest, MatchComparesAWindowWithItsPictureWithinATolerance) {
  // Written once, then compared; names are taken from the shots folder.
  ASSERT_EQ(run("start\nmatch Probe probe.png\n", true), 0) << err_.str();
  ASSERT_TRUE(std::filesystem::exists(dir_ / "probe.png"));
  EXPECT_EQ(run("match Probe probe.png\n"), 0) << err_.str();
  // The red square (1600 of the 200 x 119 pixels under the menu bar) a little darker: inside the default tolerance of
  // 16, outside one of 5.
  EXPECT_EQ(run("set Probe.front.BackColor \"245 0 0\"\nmatch Probe probe.png\n"), 0) << err_.str();
  EXPECT_EQ(run("match Probe probe.png 5\n"), script::Runner::kExpectFailed);
  EXPECT_EQ(err_.str(), "1: Probe differs from probe.png in 1600 of 23800 pixels (by up to 10)\n");
  // Moved: far more than one pixel in a hundred differs.
  EXPECT_EQ(run("set Probe.front.BackColor \"255 0 0\"\nset Probe.front.Left 1500\nmatch Probe probe.png\n"),
            script::Runner::kExpectFailed);
  EXPECT_NE(err_.str().find("3: Probe differs from probe.png in "), std::string::npos) << err_.str();
  // A picture that cannot be read and a tolerance of 300 are script errors, not failed
  // comparisons, so a mistyped line is not mistaken for a change in the drawing.
  EXPECT_EQ(run("match Probe missing.png\n"), script::Runner::kScriptError);
  EXPECT_EQ(err_.str(), "1: cannot read " + (dir_ / "missing.png").string() + "\n");
  EXPECT_EQ(run("match Probe probe.png 300\n"), script::Runner::kScriptError);
}

}  // namespace
}  // namespace qorv
