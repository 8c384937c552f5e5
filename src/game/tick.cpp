// The game tick: passes at a fixed rate while the ball is in play, each moving the ball one step
// and testing the bricks, the walls, the paddle zones and the lost-ball line in a fixed order;
// and the scoring of a brick hit.
#include "game/counters.h"
#include "game/cursor.h"
#include "game/play_field.h"
#include "levels/layouts.h"
#include "platform/app.h"
#include "platform/sound.h"

namespace qorv {

void PlayField::tick() {
  PassPacer pacer;
  do {
    pacer.next();
    // Input, timers and paints of the whole program are handled here and nowhere else in a pass.
    app().DoEvents();
    // Nothing unloads the field while the ball is in play, but a pause and an Escape queued in the
    // same yield can; a window that is gone has no pass left to run.
    if (!loaded()) return;
    ClipCursorToForm(*this);
    ball.Top = ball.Top.get() + static_cast<float>(ystep);
    ball.Left = ball.Left.get() + static_cast<float>(xstep);
    scan_bricks();
    bounce_off_walls();
    bounce_off_paddle();
    if (ball.Top.get() + ball.Height.get() > paddle.Top.get() + 300.0f) lose_ball();
    // The last life is tested before the last brick: both in one pass end the game.
    if (lives == -1) {
      lose_last_ball();
      return;
    }
    if (brickcount == 0) {
      clear_level();
      return;
    }
    ReleaseCursor(*this);
  } while (ball_timer.Enabled.get());
}

// The ball hits a brick when the midpoint of its leading edge lies inside the brick, edges
// included. Each test looks at the velocity as an earlier test of the same pass left it.
void PlayField::scan_bricks() {
  for (brickindex = 0; brickindex <= 49; ++brickindex) {
    Image& brick = bricks(brickindex);
    auto brick_left = [&] { return brick.Left.get(); };
    auto brick_top = [&] { return brick.Top.get(); };
    auto brick_right = [&] { return brick.Width.get() + brick.Left.get(); };
    auto brick_bottom = [&] { return brick.Height.get() + brick.Top.get(); };
    auto centre_x = [&] { return ball.Width.get() / 2.0f + ball.Left.get(); };
    auto centre_y = [&] { return ball.Height.get() / 2.0f + ball.Top.get(); };

    if (ystep < 0) {  // top edge of the ball
      const float t = ball.Top.get();
      if (brick.Visible.get() && brick_bottom() >= t && t >= brick_top() && brick_right() >= centre_x() &&
          centre_x() >= brick_left()) {
        ystep = ballspeed;
        hit_brick(brick);
      }
    }
    if (ystep > 0) {  // bottom edge
      const float b = ball.Top.get() + ball.Height.get();
      if (brick.Visible.get() && b >= brick_top() && brick_bottom() >= b && brick_right() >= centre_x() &&
          centre_x() >= brick_left()) {
        ystep = neg16(ballspeed);
        hit_brick(brick);
      }
    }
    if (xstep > 0) {  // right edge
      const float r = ball.Left.get() + ball.Width.get();
      if (brick.Visible.get() && r >= brick_left() && brick_right() >= r && brick_bottom() >= centre_y() &&
          centre_y() >= brick_top()) {
        xstep = neg16(ballspeed);
        hit_brick(brick);
      }
    }
    if (xstep < 0) {  // left edge
      const float l = ball.Left.get();
      if (brick.Visible.get() && brick_right() >= l && l >= brick_left() && brick_bottom() >= centre_y() &&
          centre_y() >= brick_top()) {
        xstep = ballspeed;
        hit_brick(brick);
      }
    }
  }
}

// A wall sets the component instead of flipping it, so a ball already past a wall cannot stick.
// It is heard only when it turns the ball: a ball that is past it and already on its way back
// makes no sound again at every pass.
void PlayField::bounce_off_walls() {
  auto turn = [](std::int16_t& step, std::int16_t to) {
    if (step != to) play_sound(Sound::Wall);
    step = to;
  };
  if (ball.Top.get() < 0.0f) turn(ystep, ballspeed);
  if (ball.Left.get() < 2.0f) turn(xstep, ballspeed);
  // The right wall is the window's outer width, read afresh at every pass.
  if (Width.get() - ball.Width.get() - 50.0f < ball.Left.get()) turn(xstep, neg16(ballspeed));
}

// Five paddle zones chosen by the ball's centre. The quarter points belong to no zone, the
// midpoint only to the centre zone; the left end reaches 100 twips further than the right one.
// The paddle is heard, in its zone's voice, when it sends back a falling ball: a ball that is
// still in the catch band on its way up makes no sound again.
void PlayField::bounce_off_paddle() {
  const bool falling = ystep > 0;
  auto hit = [falling](Sound zone) {
    if (falling) play_sound(zone);
  };
  const float p = paddle.Left.get();
  const float w = paddle.Width.get();
  const float l = ball.Left.get();
  const float ball_right = l + ball.Width.get();
  const float cx = ball.Width.get() / 2.0f + l;
  const bool in_band = ball.Top.get() + ball.Height.get() > paddle.Top.get() - 10.0f;
  const std::int16_t up = neg16(ballspeed);
  const std::int16_t edge_shot = add16(ballspeed, 10);

  if (in_band && ball_right > p && p + w / 2.0f == cx) {
    ystep = up;
    xstep = ballspeed;
    hit(Sound::PaddleCentre);
  }
  if (in_band && ball_right > p - 100.0f && p + w / 4.0f > cx) {
    ystep = up;
    xstep = neg16(edge_shot);
    hit(Sound::PaddleFarLeft);
  }
  if (in_band && ball_right > p - 100.0f && p + 2.0f * (w / 4.0f) > cx && p + w / 4.0f < cx) {
    ystep = up;
    xstep = neg16(ballspeed);
    hit(Sound::PaddleInnerLeft);
  }
  if (in_band && p + w - 100.0f > l && p + 3.0f * (w / 4.0f) > cx && p + 2.0f * (w / 4.0f) < cx) {
    ystep = up;
    xstep = ballspeed;
    hit(Sound::PaddleInnerRight);
  }
  if (in_band && p + w - 100.0f > l && p + 4.0f * (w / 4.0f) > cx && p + 3.0f * (w / 4.0f) < cx) {
    ystep = up;
    xstep = edge_shot;
    hit(Sound::PaddleFarRight);
  }
}

void PlayField::hit_brick(Image& brick) {
  brick.Visible = false;
  play_sound(Sound::Brick);
  brickcount = add16(brickcount, -1);
  show_bricks();
  score = add16(score, pointsperbrick);
  show_score();
}

// A level with bricks out of play counts only the others.
void PlayField::count_bricks_of_level() {
  const int in_play = levels::bricks_in_play(level);
  if (in_play != levels::kBricksPerLevel) {
    brickcount = static_cast<std::int16_t>(in_play);
    show_bricks();
  }
}

}  // namespace qorv
