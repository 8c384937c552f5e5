// The full-screen choice and qorv.ini: a field whose switch was never touched leaves the file as
// it was; F11 and Alt+Enter write the key in place; a new game takes what the file says, and
// only "1" means full screen.
#include <gtest/gtest.h>

#include <string>

#include "game/play_field.h"
#include "platform/control.h"
#include "platform/full_screen.h"
#include "support/headless_game.h"

namespace qorv {
namespace {

using FullScreenTest = HeadlessGameTest<>;

// [Settings] is the last section and ends with a line break, so a test can append a line to this
// text and have it belong to that section.
const std::string kSettings = "[Settings]\r\nBallspeed=20\r\n";

// The by-value key gives Form_KeyDown a variable of its own, so callers can pass constants.
void press(PlayField& field, int key, int shift = 0) { field.Form_KeyDown(key, shift); }

TEST_F(FullScreenTest, AnUntouchedSwitchWritesNothingAndEachChangeIsWrittenInPlace) {
  write_settings(kSettings);
  PlayField& field = play_field();
  field.Show();
  EXPECT_FALSE(full_screen(field));
  // An ordinary key must not cause the setting to be written either.
  press(field, kKeySpace);
  EXPECT_EQ(read_settings(), kSettings);

  press(field, kKeyF11);
  EXPECT_TRUE(full_screen(field));
  // The key is added at the end of the section; the second change below must replace that line,
  // not add another.
  EXPECT_EQ(read_settings(), kSettings + "FULLSCREEN=1\r\n");
  press(field, kKeyReturn, kAltMask);
  EXPECT_FALSE(full_screen(field));
  EXPECT_EQ(read_settings(), kSettings + "FULLSCREEN=0\r\n");
}

TEST_F(FullScreenTest, OnlyF11AndAltEnterTurnItOver) {
  write_settings(kSettings);
  PlayField& field = play_field();
  field.Show();
  const struct {
    int key, shift;
  } others[] = {{kKeyF11, kCtrlMask},
                {kKeyF11, kAltMask},
                {kKeyReturn, 0},
                {kKeyReturn, kAltMask | kShiftMask},
                {kKeyReturn, kCtrlMask | kAltMask},
                {kKeyF1 + 9, 0}};
  for (const auto& o : others) {
    // Checked after each press, so two wrong switches cannot cancel each other out unnoticed.
    press(field, o.key, o.shift);
    EXPECT_FALSE(full_screen(field)) << o.key << " with " << o.shift;
  }
  EXPECT_EQ(read_settings(), kSettings);
  press(field, kKeyF11, kShiftMask);
  EXPECT_TRUE(full_screen(field)) << "Shift does not stop F11";
}

// What the file says as a new game opens the field.
class StoredChoice : public FullScreenTest, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

// The file has to be in place before the field is shown, since no key is pressed here and the
// state can come only from what was stored.
TEST_P(StoredChoice, GivesTheField) {
  write_settings(kSettings + GetParam().first);
  PlayField& field = play_field();
  field.Show();
  EXPECT_EQ(full_screen(field), GetParam().second);
  EXPECT_EQ(read_settings(), kSettings + GetParam().first) << "reading it writes nothing";
}

// Covers a key in lower case, values that merely begin with 1 ("11"), an empty value, no key at
// all, and the key under another section, where it must not count.
INSTANTIATE_TEST_SUITE_P(Values, StoredChoice,
                         ::testing::Values(std::pair{"FULLSCREEN=1\r\n", true}, std::pair{"fullscreen=1\r\n", true},
                                           std::pair{"FULLSCREEN=0\r\n", false}, std::pair{"FULLSCREEN=\r\n", false},
                                           std::pair{"FULLSCREEN=yes\r\n", false},
                                           std::pair{"FULLSCREEN=11\r\n", false}, std::pair{"", false},
                                           std::pair{"[Other]\r\nFULLSCREEN=1\r\n", false}));

// No settings are written first, so a missing file has to give the same answer as a missing key.
TEST_F(FullScreenTest, WithoutASettingsFileTheFieldIsAWindow) {
  PlayField& field = play_field();
  field.Show();
  EXPECT_FALSE(full_screen(field));
}

}  // namespace
}  // namespace qorv
