// The play field: the game's window with the paddle, the ball, fifty bricks and the heads-up line,
// and the game state that outlives the window between games.
#pragma once

#include <cstdint>

#include "platform/control.h"
#include "platform/form.h"
#include "settings/ini.h"

namespace qorv {

class PlayField : public Form {
 public:
  PlayField();

  // The client area in twips.
  static constexpr float kClientWidth = 8760, kClientHeight = 5775;

  // Controls, front first (the order of registration is the stacking order).
  PictureBox paddle{*this};  // the paddle
  PictureBox ball{*this};
  Frame loading_panel{*this};  // loading panel
  Label loading_text{*this};   // its text, inside loading_panel
  Image mouse_catcher{*this};  // transparent mouse catcher over the whole field
  // Working copy of the high-score table, below the client area.
  Label scores1{*this}, scores2{*this}, scores3{*this}, scores4{*this}, scores5{*this};
  Label scores6{*this}, scores7{*this}, scores8{*this}, scores9{*this}, scores10{*this};
  Label tempscores{*this};
  // 0..49 are in play; 50..62 are hidden templates that hold the brick textures.
  ControlArray<Image, 63> bricks{*this};
  Label bricksleft{*this}, scorecard{*this}, livesleft{*this}, levelcard{*this};  // heads-up line
  Label pause_notice{*this};                                                      // "Game Paused - Right Click"
  Label launch_prompt{*this};                                                     // "Left Click to Start!"
  Label next_life_prompt{*this};                                                  // "Left Click For Next Life!"
  Timer ball_timer{*this};    // enabled exactly while the ball is in play; runs the game tick
  Timer cursor_timer{*this};  // cursor tracking
  Timer steer_timer{*this};   // moves the paddle while a steering key is held or the stick tilted

  // Game state; it belongs to the object and survives unloading the window.
  std::int16_t brickcount = 0;
  std::int16_t lives = 0;
  std::int16_t score = 0;
  std::int16_t level = 0;
  std::int16_t pointsperbrick = 0;
  std::int16_t brickindex = 0;
  std::int16_t ystep = 0;
  std::int16_t xstep = 0;
  std::int16_t ballspeed = 0;

  // New-game set-up.
  void Form_Load() override;
  // The game tick: passes until ball_timer is disabled.
  void tick();
  void track_cursor();

  // Input.
  void ball_MouseDown(int button, int shift, float x, float y);
  void paddle_MouseDown(int button, int shift, float x, float y);
  void paddle_MouseMove(int button, int shift, float x, float y);
  void ball_MouseMove(int button, int shift, float x, float y);
  void mouse_catcher_MouseDown(int button, int shift, float x, float y);
  void mouse_catcher_MouseMove(int button, int shift, float x, float y);
  void Form_KeyDown(int& keycode, int shift) override;
  void Form_KeyUp(int& keycode, int shift) override;
  void Form_PadStick(double tilt) override;
  void Form_PadLost() override;
  void steer_tick();
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unload_mode) override;
  void Form_Unload(int& cancel) override;

  // Scoring and the course of a game.
  void hit_brick(Image& brick);
  void count_bricks_of_level();
  void lose_ball();
  void lose_last_ball();
  void clear_level();
  // The steps both ends of a game share, in the order each takes them: the last ball lost
  // (`won` false) clears the field first; the fifth level cleared keeps paddle and ball.
  void end_game(bool won);
  // Ranks the finished score held in tempscores (game/check_high_score.cpp).
  void rank_final_score();
  // Tells the player, over the game-over dialog, that the score ranked last could not be kept.
  void tell_unkept_score();

  // The working-copy label of rank 1 to 10.
  Label& working_copy(int rank);

 protected:
  void create_controls() override;

 private:
  // A place the last finished game earned but the file could not take, and why.
  int unkept_place = 0;
  IniWrite unkept_write;

  // The ball sits on the paddle at the start of a game, a level and a life.
  void put_ball_on_paddle();
  // Every change of a counter is shown at once on the heads-up line.
  void show_bricks();
  void show_score();
  void show_lives();
  void show_level();
  // The screen row the pointer is sent to off the paddle: inside the client area, above the paddle.
  int row_off_paddle() const;
  // The left button on the field, the paddle or the ball.
  void launch(int button);
  // The ball stops and the pause notice shows; the pointer is freed when the pass ends.
  void pause();
  // The right button on the field: pauses play, or resumes a paused game.
  void pause_or_resume();

  // Playing from the keyboard (game/keys.cpp): the keys held down, the direction they steer, when
  // that direction was taken and how far it has moved the paddle since, and the paddle's centre
  // to a fraction of a pixel.
  unsigned held_keys_ = 0;
  int steer_dir_ = 0;
  std::int64_t steer_since_ns_ = 0;
  double steer_done_ = 0;
  double steer_centre_ = 0;
  void play_key_down(int keycode);
  void drop_held_keys();
  void steering_keys_changed();
  void update_steer_timer();
  void steer_by_keys();
  void move_paddle_by(double twips);
  // A gamepad's stick: its tilt, and when the paddle last moved by it.
  double stick_tilt_ = 0;
  std::int64_t stick_last_ns_ = 0;
  void steer_by_stick();
  void let_go_of_the_stick();
  void pointer_to_paddle();
  // One pass's tests, in the order the tick runs them.
  void scan_bricks();
  void bounce_off_walls();
  void bounce_off_paddle();
  // Copies the stored skins from the skins screen onto the ball and the paddle.
  void take_skins();
};

// The play field object: play_field() loads it (hidden) when it is not loaded, as any reference to a
// window does; play_field_object() gives it as it is.
PlayField& play_field_object();
PlayField& play_field();

}  // namespace qorv
