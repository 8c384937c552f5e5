// The new-game set-up of the play field: speed and caption from the settings file, a fresh
// heads-up line, the ball on the paddle, the chosen skins, level 1 and the stored table.
#include <string>

#include "game/ball_speed.h"
#include "game/counters.h"
#include "game/full_screen_switch.h"
#include "game/level_loader.h"
#include "game/play_field.h"
#include "screens/skins.h"
#include "settings/ini.h"
#include "settings/schema.h"
#include "shell/settings_path.h"
#include "shell/topmost.h"

namespace qorv {

void PlayField::Form_Load() {
  const std::string path = settings_path();
  // Without a settings file the speed and the caption stay as they were.
  if (FileExists(path)) {
    ballspeed = ballspeed_from_text(ReadINI(ini_schema::kSettings, ini_schema::kBallspeed, path));
    Caption = "Qorv 2000 v2.0,   Ballspeed: " + std::to_string(ballspeed);
  }
  brickcount = 50;
  show_bricks();
  level = 1;
  show_level();
  score = 0;
  show_score();
  lives = 2;
  show_lives();
  launch_prompt.Visible = true;
  paddle.Left = 3600.0f;
  paddle.Visible = true;
  put_ball_on_paddle();
  ball.Visible = true;
  ystep = neg16(ballspeed);
  xstep = ballspeed;
  take_skins();
  pointsperbrick = points_per_brick(ballspeed);
  LoadLevel(level);
  SetTopmost(*this);
  take_full_screen_choice(*this);
  for (int rank = ini_schema::kRanks; rank >= 1; --rank)
    working_copy(rank).Caption = ReadINI(ini_schema::kScores, ini_schema::rank_key(rank), path);
  tempscores.Caption = ReadINI(ini_schema::kScores, ini_schema::kTempScore, path);
}

void PlayField::take_skins() {
  const std::string path = settings_path();
  // Only a name that matches exactly takes a picture; reading one loads the skins screen.
  if (const int skin = SkinsScreen::ball_skin(ReadINI(ini_schema::kSkins, ini_schema::kBall, path)))
    ball.Picture = skins_screen().ball_image(skin).Picture.get();
  if (const int skin = SkinsScreen::paddle_skin(ReadINI(ini_schema::kSkins, ini_schema::kPaddle, path)))
    paddle.Picture = skins_screen().paddle_image(skin).Picture.get();
  skins_screen_object().Close();
}

}  // namespace qorv
