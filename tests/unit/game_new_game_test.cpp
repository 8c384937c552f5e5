// The play field's new-game set-up against settings files a scenario cannot easily vary: every
// band of the points table, stored speeds that are not whole numbers or out of range, a missing
// file, and stored skin names that match or do not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/play_field.h"
#include "screens/skins.h"
#include "support/headless_game.h"

namespace qorv {
namespace {

using PlayFieldTest = HeadlessGameTest<>;

std::string settings_with(const std::string& speed_line, const std::string& ball = "1200",
                          const std::string& paddle = "Paddle1") {
  return "[Settings]\r\n" + speed_line + "\r\n[Skins]\r\nPaddle=" + paddle + "\r\nBall=" + ball + "\r\n";
}

struct SpeedCase {
  const char* stored;  // the line under [Settings]
  int ballspeed;
  int points;
};

class StoredSpeed : public PlayFieldTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StoredSpeed, GivesSpeedPointsCaptionAndFirstLaunch) {
  write_settings(settings_with(GetParam().stored));
  PlayField& field = play_field();
  EXPECT_EQ(field.ballspeed, GetParam().ballspeed);
  EXPECT_EQ(field.pointsperbrick, GetParam().points);
  EXPECT_EQ(field.Caption.get(), "Qorv 2000 v2.0,   Ballspeed: " + std::to_string(GetParam().ballspeed));
  EXPECT_EQ(field.ystep, -GetParam().ballspeed);
  EXPECT_EQ(field.xstep, GetParam().ballspeed);
}

INSTANTIATE_TEST_SUITE_P(PointsBands, StoredSpeed,
                         ::testing::Values(SpeedCase{"Ballspeed=1", 1, 5}, SpeedCase{"Ballspeed=10", 10, 5},
                                           SpeedCase{"Ballspeed=11", 11, 10}, SpeedCase{"Ballspeed=20", 20, 10},
                                           SpeedCase{"Ballspeed=21", 21, 15}, SpeedCase{"Ballspeed=35", 35, 20},
                                           SpeedCase{"Ballspeed=45", 45, 25}, SpeedCase{"Ballspeed=60", 60, 30},
                                           SpeedCase{"Ballspeed=61", 61, 35}, SpeedCase{"Ballspeed=70", 70, 35}));

// A hand-edited file: a value that is not a whole number plays at the default 20, one outside
// 1..70 at the nearest end.
INSTANTIATE_TEST_SUITE_P(MendedValues, StoredSpeed,
                         ::testing::Values(SpeedCase{"Ballspeed=0", 1, 5}, SpeedCase{"Ballspeed=-5", 1, 5},
                                           SpeedCase{"Ballspeed=71", 70, 35}, SpeedCase{"Ballspeed=32768", 70, 35},
                                           SpeedCase{"Ballspeed=-99999999999999999999", 1, 5},
                                           SpeedCase{"Ballspeed=123456789012345678901234567890", 70, 35},
                                           SpeedCase{"Ballspeed=fast", 20, 10}, SpeedCase{"Ballspeed=", 20, 10},
                                           SpeedCase{"Ballspeed=12.5", 20, 10}, SpeedCase{"Ballspeed=3e1", 20, 10},
                                           SpeedCase{"Ballspeed=35 mph", 20, 10}, SpeedCase{"Ballspeed=-", 20, 10},
                                           SpeedCase{"Volume=3", 20, 10}));

TEST_F(PlayFieldTest, WithoutSettingsFileSpeedAndCaptionStayAsTheyWere) {
  write_settings(settings_with("Ballspeed=35", "2400", "Paddle4"));
  PlayField& field = play_field();
  ASSERT_EQ(field.ballspeed, 35);
  // A game is played a little, then the file disappears and the dialog starts a new game.
  field.score = 120;
  field.level = 3;
  field.bricks(7).Visible = false;
  std::filesystem::remove(settings_file());
  field.Form_Load();
  EXPECT_EQ(field.ballspeed, 35);
  EXPECT_EQ(field.pointsperbrick, 20);
  EXPECT_EQ(field.Caption.get(), "Qorv 2000 v2.0,   Ballspeed: 35");
  EXPECT_EQ(field.score, 0);
  EXPECT_EQ(field.level, 1);
  EXPECT_EQ(field.brickcount, 50);
  EXPECT_TRUE(field.bricks(7).Visible.get());
  // No stored skin to match: the pictures the sprites had stay.
  EXPECT_EQ(field.ball.Picture.get(), "2400");
  EXPECT_EQ(field.paddle.Picture.get(), "Paddle4");
  EXPECT_EQ(field.scores1.Caption.get(), "");
  EXPECT_FALSE(skins_screen_object().loaded());
}

TEST_F(PlayFieldTest, NewFieldWithoutSettingsFileKeepsItsCreationCaptionAndASpeedNeverRead) {
  play_field_object().ballspeed = 0;
  PlayField& field = play_field();
  EXPECT_EQ(field.Caption.get(), "Qorv 2000 v2.0");
  EXPECT_EQ(field.ballspeed, 0);
  EXPECT_EQ(field.ystep, 0);
  EXPECT_EQ(field.xstep, 0);
  EXPECT_EQ(field.pointsperbrick, 5);
  EXPECT_EQ(field.ball.Picture.get(), "1200");
  EXPECT_EQ(field.paddle.Picture.get(), "paddle");
  EXPECT_TRUE(field.launch_prompt.Visible.get());
}

struct SkinCase {
  const char* ball;
  const char* paddle;
  const char* ball_picture;
  const char* paddle_picture;
};

class StoredSkins : public PlayFieldTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(StoredSkins, CopyThePictureOfTheMatchingSkinImage) {
  write_settings(settings_with("Ballspeed=20", GetParam().ball, GetParam().paddle));
  PlayField& field = play_field();
  EXPECT_EQ(field.ball.Picture.get(), GetParam().ball_picture);
  EXPECT_EQ(field.paddle.Picture.get(), GetParam().paddle_picture);
  // Whatever the picture, the ball keeps 240 x 240 and the paddle the size of its picture.
  EXPECT_EQ(field.ball.Width.get(), 240.0f);
  EXPECT_EQ(field.ball.Height.get(), 240.0f);
  EXPECT_EQ(field.paddle.Width.get(), 1545.0f);
  EXPECT_EQ(field.paddle.Height.get(), 300.0f);
  EXPECT_FALSE(skins_screen_object().loaded());
}

INSTANTIATE_TEST_SUITE_P(
    Names, StoredSkins,
    ::testing::Values(SkinCase{"1200", "Paddle1", "1200", "Paddle1"}, SkinCase{"1800", "Paddle2", "1800", "Paddle2"},
                      SkinCase{"2400", "Paddle3", "2400", "Paddle3"}, SkinCase{"3000", "Paddle4", "3000", "Paddle4"},
                      SkinCase{"3600", "Paddle5", "3600", "Paddle5"}, SkinCase{"4200", "Paddle6", "4200", "Paddle6"},
                      // No match: the creation pictures stay. Names match exactly, case included.
                      SkinCase{"999", "paddle2", "1200", "paddle"}, SkinCase{"", "", "1200", "paddle"},
                      SkinCase{"2400.0", "PADDLE3", "1200", "paddle"}));

TEST_F(PlayFieldTest, UnknownSkinNameOnANewGameKeepsTheSkinOfThePreviousGame) {
  write_settings(settings_with("Ballspeed=20", "3600", "Paddle6"));
  PlayField& field = play_field();
  write_settings(settings_with("Ballspeed=20", "bogus", "Paddle9"));
  field.Form_Load();
  EXPECT_EQ(field.ball.Picture.get(), "3600");
  EXPECT_EQ(field.paddle.Picture.get(), "Paddle6");
}

}  // namespace
}  // namespace qorv
