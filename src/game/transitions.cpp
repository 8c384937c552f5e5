// The course of a game: a lost ball, the last ball lost, and a cleared level (the fifth one ends
// the game as a win). Both ends rank the score and open the game-over dialog over the field.
#include <string>

#include "game/counters.h"
#include "game/cursor.h"
#include "game/level_loader.h"
#include "game/play_field.h"
#include "platform/sound.h"
#include "scores/game_over.h"

namespace qorv {

void Form1::deathhascome() {
  Label2.Visible = true;
  // A pause clicked in the pass that loses the ball is over: one prompt at a time.
  Label3.Visible = false;
  Timer1.Enabled = false;
  score = add16(score, -50);
  show_score();
  // On the last ball this reads -1 until endofgame replaces it in the same pass.
  lives = add16(lives, -1);
  show_lives();
  // The last ball is heard as the game's end instead.
  if (lives >= 0) play_sound(Sound::LifeLost);
  put_ball_on_paddle();
  ystep = neg16(ballspeed);
  xstep = ballspeed;
}

void Form1::end_game(bool won) {
  play_sound(won ? Sound::Won : Sound::GameOver);
  if (!won) {
    bouncer.Visible = false;
    ball.Visible = false;
  }
  tempscores.Caption = std::to_string(score);
  // A lost game leaves `lives` at -1 and only shows 0; a won one really ends with none.
  if (!won) livesleft.Caption = "Lives: 0";
  // The ranking must have set Tag before the dialog loads and reads it.
  checkhighscore();
  Timer1.Enabled = false;
  Label2.Visible = false;
  if (won) {
    lives = 0;
    show_lives();
  } else {
    Label3.Visible = false;
  }
  ReleaseCursor(*this);
  form4().Show();
  ShowGameOverScore(score);
  Enabled = false;
  tell_unkept_score();
}

void Form1::endofgame() { end_game(false); }

void Form1::leveldone() {
  Timer1.Enabled = false;
  ball.Visible = false;
  score = add16(score, 50);
  show_score();
  level = add16(level, 1);
  show_level();
  brickcount = 50;
  show_bricks();
  put_ball_on_paddle();
  Label2.Visible = false;
  Label3.Visible = false;
  Label1.Visible = false;
  ystep = neg16(ballspeed);
  xstep = ballspeed;
  ball.Visible = true;
  // The fifth level is cleared: the game is won; paddle and ball stay on the field.
  if (level == 6) {
    end_game(true);
  } else {
    play_sound(Sound::LevelCleared);
  }
  // For level 6 this does nothing.
  LoadLevel(level);
}

}  // namespace qorv
