// The play field window: its controls with their creation values, its game state and the wiring
// of its events. The handlers live in new_game.cpp, tick.cpp, transitions.cpp and input.cpp.
#include "game/play_field.h"

#include <string>

#include "levels/layouts.h"
#include "shell/windows.h"

namespace qorv {

namespace {

constexpr Color kHeadsUpGreen = kGreen;
const FontSpec kHeadsUpFont{"Verdana", 9.75f, true, false};
const FontSpec kPromptFont{"Verdana", 15.75f, true, true};
const FontSpec kLoadingFont{"Comic Sans MS", 15.75f, true, true};

// A label of the field: green on black.
void green_label(Label& l, float left, float top, float width, float height, const std::string& caption,
                 const FontSpec& font) {
  place_label(l, left, top, width, height, caption, kHeadsUpGreen, kBlack, font);
}

}  // namespace

// Sets up only what lasts as long as the object: the names, the counters' variables and the event
// wiring. Sizes, captions and timer states wait for create_controls. The handlers capture this, so
// the object must stay at one address while they can be called.
PlayField::PlayField() : Form("Form1") {
  // The names scenario scripts and qorv-script's output know the window and its controls by.
  reg(paddle, "bouncer");
  reg(ball, "ball");
  reg(loading_panel, "Frame1");
  reg(loading_text, "Label5");
  // Its place in this order matters: registered after the paddle, ball and loading panel, it lies
  // behind them, but ahead of the bricks, heads-up labels and prompts, so it lies over those.
  reg(mouse_catcher, "Image1");
  reg(scores1, "scores1");
  reg(scores2, "scores2");
  reg(scores3, "scores3");
  reg(scores4, "scores4");
  reg(scores5, "scores5");
  reg(scores6, "scores6");
  reg(scores7, "scores7");
  reg(scores8, "scores8");
  reg(scores9, "scores9");
  reg(scores10, "scores10");
  reg(tempscores, "tempscores");
  reg(bricks, "block");
  reg(bricksleft, "bricksleft");
  reg(scorecard, "scorecard");
  reg(livesleft, "livesleft");
  reg(levelcard, "Label4");
  reg(pause_notice, "Label3");
  reg(launch_prompt, "Label1");
  reg(next_life_prompt, "Label2");
  reg(ball_timer, "Timer1");
  reg(cursor_timer, "Timer2");
  reg(steer_timer, "SteerTimer");

  var("brickcount", access(brickcount), true);
  var("lives", access(lives), true);
  var("score", access(score), true);
  var("level", access(level), true);
  var("pointsperbrick", access(pointsperbrick), true);
  var("brickindex", access(brickindex), true);
  var("ystep", access(ystep), true);
  var("xstep", access(xstep), true);
  var("ballspeed", access(ballspeed), true);

  ball_timer.paces_passes = true;
  ball_timer.Tick = [this] { tick(); };
  cursor_timer.Tick = [this] { track_cursor(); };
  steer_timer.Tick = [this] { steer_tick(); };
  ball.MouseDown = [this](int button, int shift, float x, float y) { ball_MouseDown(button, shift, x, y); };
  paddle.MouseDown = [this](int button, int shift, float x, float y) { paddle_MouseDown(button, shift, x, y); };
  paddle.MouseMove = [this](int button, int shift, float x, float y) { paddle_MouseMove(button, shift, x, y); };
  ball.MouseMove = [this](int button, int shift, float x, float y) { ball_MouseMove(button, shift, x, y); };
  mouse_catcher.MouseDown = [this](int button, int shift, float x, float y) {
    mouse_catcher_MouseDown(button, shift, x, y);
  };
  mouse_catcher.MouseMove = [this](int button, int shift, float x, float y) {
    mouse_catcher_MouseMove(button, shift, x, y);
  };
}

void PlayField::create_controls() {
  Caption = "Qorv 2000 v2.0";
  BackColor = kBlack;
  border = BorderKind::FixedSingle;
  set_client_size(kClientWidth, kClientHeight);
  KeyPreview = true;
  canvas.AutoRedraw = true;

  ball_timer.Interval = 1;
  // This flag doubles as the game's state. While it is true, Escape does not leave,
  // Form_QueryUnload refuses to close, and the ball no longer rides with the paddle; so it starts
  // off, and launch turns it on.
  ball_timer.Enabled = false;
  cursor_timer.Interval = 1;
  // Runs from the start because paddle_MouseMove needs the pointer's column that track_cursor
  // keeps in ball.Tag, and returns at once while that is empty.
  cursor_timer.Enabled = true;
  steer_timer.Interval = 1;
  steer_timer.Enabled = false;

  // The paddle takes the size of its picture; the ball keeps 240 x 240 whatever it shows.
  place(paddle, 3840, 5450, 1545, 300);
  paddle.BackColor = kBlack;
  paddle.AutoSize = true;
  paddle.Picture = "paddle";
  paddle.MouseIcon = "pointer";
  place(ball, 4560, 5160, 240, 240);
  ball.BackColor = kBlack;
  ball.Picture = "1200";
  ball.MouseIcon = "pointer";

  // The loading panel waits outside the client area until the first level set-up.
  place(loading_panel, -8520, 5760, 8775, 5775);
  loading_panel.BackColor = kBlack;
  loading_panel.BorderStyle = 0;
  place(loading_text, 2160, 2400, 4335, 495);
  // LoadLevel moves, shows and hides only the panel; the text comes along as its content.
  loading_text.container = &loading_panel;
  loading_text.Caption = "Loading Next Level...";
  loading_text.ForeColor = kYellow;
  loading_text.Transparent = true;
  loading_text.Font = kLoadingFont;
  loading_text.Alignment = 2;

  // Must stay at 0, 0: mouse_catcher_MouseMove takes its x as a field coordinate, and
  // ball_MouseMove adds the ball's position to pass on the same kind of x.
  place(mouse_catcher, 0, 0, 8850, 5775);
  mouse_catcher.MouseIcon = "pointer";

  green_label(bricksleft, 1320, 0, 1095, 255, "Bricks: x", kHeadsUpFont);
  green_label(scorecard, 3120, 0, 1695, 255, "Score: 0", kHeadsUpFont);
  green_label(livesleft, 4920, 0, 1095, 255, "Lives: 2", kHeadsUpFont);
  green_label(levelcard, 6720, 0, 1095, 255, "Level: 1", kHeadsUpFont);

  green_label(launch_prompt, 2400, 4680, 4335, 495, "Left Click to Start!", kPromptFont);
  green_label(next_life_prompt, 2040, 4680, 4935, 495, "Left Click For Next Life!", kPromptFont);
  green_label(pause_notice, 1920, 4680, 5175, 495, "Game Paused - Right Click", kPromptFont);
  // Visibility here is state as well as display: launch acts only while one of the two start
  // prompts shows, and pause_or_resume resumes only while the pause notice shows.
  next_life_prompt.Visible = false;
  pause_notice.Visible = false;
  for (Label* l : {&launch_prompt, &next_life_prompt, &pause_notice}) l->Alignment = 2;

  // Score labels from 480, then 600 twips apart; tempscores beside the last.
  for (int rank = 1; rank <= 10; ++rank)
    green_label(working_copy(rank), rank == 1 ? 480.0f : 1080.0f + 600.0f * static_cast<float>(rank - 2), 5880, 495,
                255, "Label6", FontSpec{});
  // Rank 2 stands at 1080 and rank 10 at 1080 + 600 * 8 = 5880. All these labels have their top at
  // 5880, below the client height of 5775, so they store text out of sight. rank_final_score reads
  // the finished score from this caption.
  green_label(tempscores, 7680, 5880, 495, 255, "Label6", FontSpec{});

  // Playable bricks start as level 1; the templates hold the thirteen textures, hidden.
  const levels::Layout& first = levels::positions(1);
  for (int i = 0; i < levels::kBricksPerLevel; ++i) {
    Image& brick = bricks(i);
    place(brick, first[static_cast<std::size_t>(i)].left, first[static_cast<std::size_t>(i)].top, levels::kBrickWidth,
          levels::kBrickHeight);
  }
  // The templates need their pictures before the range loop below copies from them. LoadLevel
  // copies from them again for later levels, so they stay hidden but keep their textures.
  for (const levels::TemplateBrick& t : levels::template_bricks()) {
    Image& brick = bricks(t.index);
    place(brick, t.left, t.top, levels::kBrickWidth, levels::kBrickHeight);
    brick.Picture = t.picture;
    brick.Visible = false;
  }
  for (const levels::TextureRange& r : levels::texture_ranges(1))
    for (int i = r.first; i <= r.last; ++i) bricks(i).Picture = bricks(r.template_brick).Picture.get();
}

// The rank is used unchecked as index rank - 1, so callers must keep it within 1 to 10. The
// reference is to the member label itself, so setting its Caption changes the working copy.
Label& PlayField::working_copy(int rank) {
  Label* labels[] = {&scores1, &scores2, &scores3, &scores4, &scores5,
                     &scores6, &scores7, &scores8, &scores9, &scores10};
  return *labels[rank - 1];
}

// Reads the paddle's position and size at the moment of the call, so place the paddle first. With
// Left 3600, Top 5450, height 300 and a ball 240 wide, the ball gets Top 5450 - 300 + 50 = 5200
// and Left 3600 - 120 + 770 = 4250. Its bottom edge is then at 5440, 10 twips above the paddle.
void PlayField::put_ball_on_paddle() {
  ball.Top = paddle.Top.get() - paddle.Height.get() + 50.0f;
  ball.Left = paddle.Left.get() - ball.Width.get() / 2.0f + 770.0f;
}

// The labels do not follow the counters by themselves: code that changes a counter calls the
// matching show method afterwards, as the F8 key does with lives.
void PlayField::show_bricks() { bricksleft.Caption = "Bricks: " + std::to_string(brickcount); }
void PlayField::show_score() { scorecard.Caption = "Score: " + std::to_string(score); }
void PlayField::show_lives() { livesleft.Caption = "Lives: " + std::to_string(lives); }
void PlayField::show_level() { levelcard.Caption = "Level: " + std::to_string(level); }

PlayField& play_field_object() { return the_window<PlayField>(); }
// Form_Load calls LoadLevel, which comes back through here during the set-up and needs this same
// object.
PlayField& play_field() { return loaded_window<PlayField>(); }

}  // namespace qorv
