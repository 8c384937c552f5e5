// The sound switch and qorv.ini: a game whose switch was never touched leaves the file as a game
// without sound wrote it; a change is written in place under [Settings] and read back at the next
// start; a file the game cannot write still turns sound off for the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/main_menu.h"
#include "app/program.h"
#include "platform/app.h"
#include "platform/sound.h"
#include "shell/settings_path.h"
#include "support/headless_game.h"

namespace qorv {
namespace {

class SoundSwitchTest : public HeadlessGameTest<> {
 protected:
  void SetUp() override {
    HeadlessGameTest::SetUp();
    // Every run of the program starts with sound on until the file says otherwise.
    set_sound_on(true);
  }
  void TearDown() override {
    HeadlessGameTest::TearDown();
    set_sound_on(true);
  }

  // The program ends and starts again on the same folder.
  void restart() {
    close_all_windows();
    set_sound_on(true);
    start_program();
  }

  void press_m() {
    int key = 'M';
    main_menu_object().Form_KeyDown(key, 0);
  }

  static std::string first_run_file() {
    std::string f = "[Scores]\r\n";
    for (int n = 1; n <= 10; ++n) f += "SCORE" + std::to_string(n) + "=0\r\n";
    f += "[Names]\r\n";
    for (int n = 1; n <= 10; ++n) f += "SCORE" + std::to_string(n) + "=Empty\r\n";
    return f + "[Skins]\r\nBALL=1200\r\nPADDLE=Paddle1\r\n[Settings]\r\nBALLSPEED=20\r\n";
  }
};

TEST_F(SoundSwitchTest, UntouchedSwitchWritesNothingAndAChangeIsWrittenInPlace) {
  start_program();
  main_menu_object().new_game_green.MouseMove(0, 0, 10, 10);  // sounds played do not touch the file either
  EXPECT_EQ(read_settings(), first_run_file());
  EXPECT_TRUE(main_menu_object().sound_item.Checked.get());

  press_m();
  EXPECT_FALSE(sound_on());
  EXPECT_FALSE(main_menu_object().sound_item.Checked.get());
  EXPECT_EQ(read_settings(), first_run_file() + "SOUND=0\r\n");
  press_m();
  EXPECT_TRUE(sound_on());
  EXPECT_EQ(read_settings(), first_run_file() + "SOUND=1\r\n");
}

TEST_F(SoundSwitchTest, TheChoiceOutlivesTheProgram) {
  start_program();
  main_menu_object().sound_item.Click();
  restart();
  EXPECT_FALSE(sound_on());
  EXPECT_FALSE(main_menu_object().sound_item.Checked.get());
  (void)backend_.take_sounds();
  main_menu_object().high_scores_green.MouseMove(0, 0, 10, 10);
  EXPECT_TRUE(backend_.take_sounds().empty());

  main_menu_object().sound_item.Click();
  restart();
  EXPECT_TRUE(sound_on());
  main_menu_object().skins_green.MouseMove(0, 0, 10, 10);
  EXPECT_EQ(backend_.take_sounds(), std::vector<std::string>{"tick"});
}

TEST_F(SoundSwitchTest, AFileThatCannotBeWrittenStillTurnsSoundOffForTheRun) {
  start_program();
  const std::string before = read_settings();
  std::filesystem::permissions(settings_file(), std::filesystem::perms::owner_read);
  press_m();
  EXPECT_FALSE(sound_on());
  EXPECT_FALSE(main_menu_object().sound_item.Checked.get());
  // Root writes through a read-only mode; anyone else finds the file as it was.
  if (geteuid() != 0) {
    EXPECT_EQ(read_settings(), before);
  }
  std::filesystem::permissions(settings_file(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace qorv
