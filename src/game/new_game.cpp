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
#include "shell/module1.h"
#include "shell/settings_path.h"

namespace qorv {

void Form1::Form_Load() {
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
  Label1.Visible = true;
  bouncer.Left = 3600.0f;
  bouncer.Visible = true;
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

void Form1::take_skins() {
  const std::string path = settings_path();
  // Only a name that matches exactly takes a picture; reading one loads the skins screen.
  if (const int skin = Form10::ball_skin(ReadINI(ini_schema::kSkins, ini_schema::kBall, path)))
    ball.Picture = form10().ball_image(skin).Picture.get();
  if (const int skin = Form10::paddle_skin(ReadINI(ini_schema::kSkins, ini_schema::kPaddle, path)))
    bouncer.Picture = form10().paddle_image(skin).Picture.get();
  Form10_object().Close();
}

}  // namespace qorv
