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

Form1::Form1() : Form("Form1") {
  reg(bouncer, "bouncer");
  reg(ball, "ball");
  reg(Frame1, "Frame1");
  reg(Label5, "Label5");
  reg(Image1, "Image1");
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
  reg(block, "block");
  reg(bricksleft, "bricksleft");
  reg(scorecard, "scorecard");
  reg(livesleft, "livesleft");
  reg(Label4, "Label4");
  reg(Label3, "Label3");
  reg(Label1, "Label1");
  reg(Label2, "Label2");
  reg(Timer1, "Timer1");
  reg(Timer2, "Timer2");
  reg(SteerTimer, "SteerTimer");

  var("brickcount", access(brickcount), true);
  var("lives", access(lives), true);
  var("score", access(score), true);
  var("level", access(level), true);
  var("pointsperbrick", access(pointsperbrick), true);
  var("brickindex", access(brickindex), true);
  var("ystep", access(ystep), true);
  var("xstep", access(xstep), true);
  var("ballspeed", access(ballspeed), true);

  Timer1.paces_passes = true;
  Timer1.Tick = [this] { Timer1_Timer(); };
  Timer2.Tick = [this] { Timer2_Timer(); };
  SteerTimer.Tick = [this] { SteerTimer_Timer(); };
  ball.MouseDown = [this](int button, int shift, float x, float y) { ball_MouseDown(button, shift, x, y); };
  bouncer.MouseDown = [this](int button, int shift, float x, float y) { bouncer_MouseDown(button, shift, x, y); };
  bouncer.MouseMove = [this](int button, int shift, float x, float y) { bouncer_MouseMove(button, shift, x, y); };
  ball.MouseMove = [this](int button, int shift, float x, float y) { ball_MouseMove(button, shift, x, y); };
  Image1.MouseDown = [this](int button, int shift, float x, float y) { Image1_MouseDown(button, shift, x, y); };
  Image1.MouseMove = [this](int button, int shift, float x, float y) { Image1_MouseMove(button, shift, x, y); };
}

void Form1::create_controls() {
  Caption = "Qorv 2000 v2.0";
  BackColor = kBlack;
  border = BorderKind::FixedSingle;
  set_client_size(kClientWidth, kClientHeight);
  KeyPreview = true;
  canvas.AutoRedraw = true;

  Timer1.Interval = 1;
  Timer1.Enabled = false;
  Timer2.Interval = 1;
  Timer2.Enabled = true;
  SteerTimer.Interval = 1;
  SteerTimer.Enabled = false;

  // The paddle takes the size of its picture; the ball keeps 240 x 240 whatever it shows.
  place(bouncer, 3840, 5450, 1545, 300);
  bouncer.BackColor = kBlack;
  bouncer.AutoSize = true;
  bouncer.Picture = "paddle";
  bouncer.MouseIcon = "pointer";
  place(ball, 4560, 5160, 240, 240);
  ball.BackColor = kBlack;
  ball.Picture = "1200";
  ball.MouseIcon = "pointer";

  // The loading panel waits outside the client area until the first level set-up.
  place(Frame1, -8520, 5760, 8775, 5775);
  Frame1.BackColor = kBlack;
  Frame1.BorderStyle = 0;
  place(Label5, 2160, 2400, 4335, 495);
  Label5.container = &Frame1;
  Label5.Caption = "Loading Next Level...";
  Label5.ForeColor = kYellow;
  Label5.Transparent = true;
  Label5.Font = kLoadingFont;
  Label5.Alignment = 2;

  place(Image1, 0, 0, 8850, 5775);
  Image1.MouseIcon = "pointer";

  green_label(bricksleft, 1320, 0, 1095, 255, "Bricks: x", kHeadsUpFont);
  green_label(scorecard, 3120, 0, 1695, 255, "Score: 0", kHeadsUpFont);
  green_label(livesleft, 4920, 0, 1095, 255, "Lives: 2", kHeadsUpFont);
  green_label(Label4, 6720, 0, 1095, 255, "Level: 1", kHeadsUpFont);

  green_label(Label1, 2400, 4680, 4335, 495, "Left Click to Start!", kPromptFont);
  green_label(Label2, 2040, 4680, 4935, 495, "Left Click For Next Life!", kPromptFont);
  green_label(Label3, 1920, 4680, 5175, 495, "Game Paused - Right Click", kPromptFont);
  Label2.Visible = false;
  Label3.Visible = false;
  for (Label* l : {&Label1, &Label2, &Label3}) l->Alignment = 2;

  // Score labels from 480, then 600 twips apart; tempscores beside the last.
  for (int rank = 1; rank <= 10; ++rank)
    green_label(working_copy(rank), rank == 1 ? 480.0f : 1080.0f + 600.0f * static_cast<float>(rank - 2), 5880, 495,
                255, "Label6", FontSpec{});
  green_label(tempscores, 7680, 5880, 495, 255, "Label6", FontSpec{});

  // Playable bricks start as level 1; the templates hold the thirteen textures, hidden.
  const levels::Layout& first = levels::positions(1);
  for (int i = 0; i < levels::kBricksPerLevel; ++i) {
    Image& brick = block(i);
    place(brick, first[static_cast<std::size_t>(i)].left, first[static_cast<std::size_t>(i)].top, levels::kBrickWidth,
          levels::kBrickHeight);
  }
  for (const levels::TemplateBrick& t : levels::template_bricks()) {
    Image& brick = block(t.index);
    place(brick, t.left, t.top, levels::kBrickWidth, levels::kBrickHeight);
    brick.Picture = t.picture;
    brick.Visible = false;
  }
  for (const levels::TextureRange& r : levels::texture_ranges(1))
    for (int i = r.first; i <= r.last; ++i) block(i).Picture = block(r.template_brick).Picture.get();
}

Label& Form1::working_copy(int rank) {
  Label* labels[] = {&scores1, &scores2, &scores3, &scores4, &scores5,
                     &scores6, &scores7, &scores8, &scores9, &scores10};
  return *labels[rank - 1];
}

void Form1::put_ball_on_paddle() {
  ball.Top = bouncer.Top.get() - bouncer.Height.get() + 50.0f;
  ball.Left = bouncer.Left.get() - ball.Width.get() / 2.0f + 770.0f;
}

void Form1::show_bricks() { bricksleft.Caption = "Bricks: " + std::to_string(brickcount); }
void Form1::show_score() { scorecard.Caption = "Score: " + std::to_string(score); }
void Form1::show_lives() { livesleft.Caption = "Lives: " + std::to_string(lives); }
void Form1::show_level() { Label4.Caption = "Level: " + std::to_string(level); }

Form1& Form1_object() { return the_window<Form1>(); }
Form1& form1() { return loaded_window<Form1>(); }

}  // namespace qorv
