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

void PlayField::lose_ball() {
  next_life_prompt.Visible = true;
  // A pause clicked in the pass that loses the ball is over: one prompt at a time.
  pause_notice.Visible = false;
  ball_timer.Enabled = false;
  score = add16(score, -50);
  show_score();
  // On the last ball this reads -1 until lose_last_ball replaces it in the same pass.
  lives = add16(lives, -1);
  show_lives();
  // The last ball is heard as the game's end instead.
  if (lives >= 0) play_sound(Sound::LifeLost);
  put_ball_on_paddle();
  ystep = neg16(ballspeed);
  xstep = ballspeed;
}

void PlayField::end_game(bool won) {
  play_sound(won ? Sound::Won : Sound::GameOver);
  if (!won) {
    paddle.Visible = false;
    ball.Visible = false;
  }
  tempscores.Caption = std::to_string(score);
  // A lost game leaves `lives` at -1 and only shows 0; a won one really ends with none.
  if (!won) livesleft.Caption = "Lives: 0";
  // The ranking must have set Tag before the dialog loads and reads it.
  rank_final_score();
  ball_timer.Enabled = false;
  next_life_prompt.Visible = false;
  if (won) {
    lives = 0;
    show_lives();
  } else {
    pause_notice.Visible = false;
  }
  ReleaseCursor(*this);
  game_over_dialog().Show();
  ShowGameOverScore(score);
  Enabled = false;
  tell_unkept_score();
}

void PlayField::lose_last_ball() { end_game(false); }

void PlayField::clear_level() {
  ball_timer.Enabled = false;
  ball.Visible = false;
  score = add16(score, 50);
  show_score();
  level = add16(level, 1);
  show_level();
  brickcount = 50;
  show_bricks();
  put_ball_on_paddle();
  next_life_prompt.Visible = false;
  pause_notice.Visible = false;
  launch_prompt.Visible = false;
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
