// The new-game set-up of the play field: speed and caption from the settings file, a fresh
// heads-up line, the ball on the paddle, the chosen skins, level 1 and the stored table.
#include <string>

#include "app/module1.h"
#include "app/settings_path.h"
#include "app/windows.h"
#include "game/ball_speed.h"
#include "game/counters.h"
#include "game/play_field.h"
#include "levels/module2.h"
#include "screens/skins.h"
#include "settings/ini.h"

namespace qorv {

void Form1::Form_Load() {
  const std::string path = settings_path();
  // Without a settings file the speed and the caption stay as they were.
  if (FileExists(path)) {
    ballspeed = ballspeed_from_text(ReadINI("Settings", "Ballspeed", path));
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
  for (int rank = 10; rank >= 1; --rank)
    working_copy(rank).Caption = ReadINI("Scores", "Score" + std::to_string(rank), path);
  tempscores.Caption = ReadINI("Scores", "Tempscore", path);
}

void Form1::take_skins() {
  const std::string path = settings_path();
  // Only a name that matches exactly takes a picture; reading one loads the skins screen.
  const std::string ball_skin = ReadINI("Skins", "Ball", path);
  if (ball_skin == "1200") ball.Picture = form10().Image2.Picture.get();
  if (ball_skin == "1800") ball.Picture = form10().Image3.Picture.get();
  if (ball_skin == "2400") ball.Picture = form10().Image4.Picture.get();
  if (ball_skin == "3000") ball.Picture = form10().Image6.Picture.get();
  if (ball_skin == "3600") ball.Picture = form10().Image7.Picture.get();
  if (ball_skin == "4200") ball.Picture = form10().Image8.Picture.get();

  const std::string paddle_skin = ReadINI("Skins", "Paddle", path);
  if (paddle_skin == "Paddle1") bouncer.Picture = form10().Image1.Picture.get();
  if (paddle_skin == "Paddle2") bouncer.Picture = form10().Image5.Picture.get();
  if (paddle_skin == "Paddle3") bouncer.Picture = form10().Image9.Picture.get();
  if (paddle_skin == "Paddle4") bouncer.Picture = form10().Image10.Picture.get();
  if (paddle_skin == "Paddle5") bouncer.Picture = form10().Image11.Picture.get();
  if (paddle_skin == "Paddle6") bouncer.Picture = form10().Image12.Picture.get();
  Form10_object().Close();
}

}  // namespace qorv
