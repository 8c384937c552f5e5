// The game-over dialog: its two layouts, the hover pairs, the name box and the three ways out.
#include "scores/game_over.h"

#include <string>

#include "shell/module1.h"
#include "shell/settings_path.h"

#include "platform/sound.h"
#include "platform/system.h"
#include "scores/high_scores.h"
#include "scores/module3.h"
#include "scores/score_keeping.h"
#include "scores/score_table.h"
#include "shell/windows.h"

namespace qorv {
namespace {

constexpr Color kPlateGrey = RGB(224, 224, 224);

}  // namespace

Form4::Form4() : Form("Form4") {
  reg(Label1, "Label1");
  reg(Label7, "Label7");
  reg(Label5, "Label5");
  reg(Text1, "Text1");
  reg(Label9, "Label9");
  reg(Label6, "Label6");
  reg(Label4, "Label4");
  reg(Label3, "Label3");
  reg(Label8, "Label8");
  reg(Label2, "Label2");
  for (int rank = 1; rank <= 10; ++rank) reg(working_copy(rank), "scores" + std::to_string(rank));

  Label6.MouseMove = [this](int button, int shift, float x, float y) { Label6_MouseMove(button, shift, x, y); };
  Label3.MouseMove = [this](int button, int shift, float x, float y) { Label3_MouseMove(button, shift, x, y); };
  Label2.MouseMove = [this](int button, int shift, float x, float y) { Label2_MouseMove(button, shift, x, y); };
  Label9.Click = [this] { Label9_Click(); };
  Label4.Click = [this] { Label4_Click(); };
  Label8.Click = [this] { Label8_Click(); };
  Text1.KeyDown = [this](int& keycode, int shift) { Text1_KeyDown(keycode, shift); };
}

Label& Form4::working_copy(int rank) {
  Label* copies[] = {&scores1, &scores2, &scores3, &scores4, &scores5,
                     &scores6, &scores7, &scores8, &scores9, &scores10};
  return *copies[rank - 1];
}

void Form4::create_controls() {
  Caption = "Qorv 2000 v2.0";
  BackColor = kBlack;
  Width = 4935;
  // The dialog was laid out 2970 twips high, border and title included; with a standard title bar
  // that leaves 2595 twips inside and cuts Continue (down to 2775) in half. A little more height
  // lets the lowest choice show in full.
  Height = 3195;
  border = BorderKind::FixedSingle;
  // No control box: the dialog is left only through the choices it offers, so a pending name is
  // never lost half-way; the window manager's close is refused.
  has_close_box = false;
  dialog = true;
  owner = &form_object(FormName::Form1);

  const FontSpec choice{"Verdana", 14.25f, true, true};
  const FontSpec choice_big{"Verdana", 15.75f, true, true};

  place_label(Label1, 120, 120, 4695, 495, "Game Over!", kGreen, kBlack, {"Verdana", 20.25f, true, true});
  Label1.Alignment = 2;
  place_label(Label7, 840, 1200, 3255, 495, "Score: x", kBlack, kPlateGrey, {"Verdana", 18.0f, true, true});
  Label7.Alignment = 2;
  place_label(Label5, 600, 1680, 1095, 375, "Name:", kGreen, kBlack, choice);
  Label5.Transparent = true;
  Label5.Visible = false;

  place(Text1, 1920, 1680, 2415, 405);
  Text1.MaxLength = 18;
  Text1.Font = FontSpec{"Verdana", 11.25f, true, false};
  Text1.Visible = false;

  place_label(Label6, 360, 2280, 2055, 375, "New Game!", kGreen, kBlack, choice);
  place_label(Label9, 240, 2205, 2175, 495, "New Game!", kRed, kBlack, choice_big);
  Label9.Visible = false;
  place_label(Label3, 2640, 2280, 1695, 375, "Exit Game", kGreen, kBlack, choice);
  place_label(Label4, 2520, 2205, 1935, 495, "Exit Game", kRed, kBlack, choice_big);
  Label4.Visible = false;
  place_label(Label2, 1560, 2400, 1575, 375, "Continue", kGreen, kBlack, choice);
  Label2.Alignment = 2;
  Label2.Visible = false;
  place_label(Label8, 1440, 2400, 1935, 375, "Continue", kRed, kBlack, choice_big);
  Label8.Alignment = 2;
  Label8.Visible = false;

  for (int rank = 1; rank <= 10; ++rank)
    place(working_copy(rank), static_cast<float>(240 + 600 * (rank - 1)), 3480, 495, 255);
}

void Form4::Form_Load() {
  SetTopmost(*this);
  if (!form(FormName::Form1).Tag.get().empty()) {
    // A place waits for a name: the plate moves up to make room for the name box.
    Label7.Top = 840;
    play_sound(Sound::HighScore);
    Label1.Caption = "New High Score!";
    Label5.Visible = true;
    Text1.Visible = true;
    Label3.Visible = false;
    Label6.Visible = false;
    Label2.Visible = true;
    Text1.SetFocus();
  }
  canvas.AutoRedraw = true;
  canvas.set_scale_mode(kScalePixels);
  canvas.Cls();
  DrawBevel(*this, Label7, 5, 1, 1);
}

void Form4::Form_MouseMove(int, int, float, float) {
  if (!form(FormName::Form1).Tag.get().empty()) {
    light_choice(Label2, Label8, false);
  } else {
    light_choice(Label6, Label9, false);
    light_choice(Label3, Label4, false);
  }
}

// Moving straight from one choice to the other turns the first green again at once.
void Form4::Label6_MouseMove(int, int, float, float) {
  light_choice(Label6, Label9, true);
  light_choice(Label3, Label4, false);
}

void Form4::Label3_MouseMove(int, int, float, float) {
  light_choice(Label3, Label4, true);
  light_choice(Label6, Label9, false);
}

void Form4::Label2_MouseMove(int, int, float, float) { light_choice(Label2, Label8, true); }

void Form4::Label9_Click() {
  form(FormName::Form1).Enabled = true;
  form(FormName::Form1).Form_Load();
  Close();
}

void Form4::Label4_Click() {
  ClearTopmost(*this);
  form_object(FormName::Form1).Close();
  Close();
  form(FormName::Form2).Show();
  form(FormName::Form2).Form_Load();
}

void Form4::Label8_Click() { StoreHighScoreName(); }

void Form4::Text1_KeyDown(int& keycode, int) {
  if (keycode == kKeyReturn) StoreHighScoreName();
}

void Form4::StoreHighScoreName() {
  const std::string path = settings_path();
  fill_working_copy(read_column(path, ini_schema::kNames), [this](int rank) -> Label& { return working_copy(rank); });

  if (Text1.Visible) {
    if (Text1.Text.get().empty()) {
      MsgBox("Please enter you're name!", MB_OK | MB_ICONSTOP);
      return;
    }
    // The score table knows which score waits for this name and finds its place again, wherever
    // other copies of the game have moved it meanwhile.
    if (!form(FormName::Form1).Tag.get().empty()) {
      const std::optional<std::int16_t> score = score_waiting_for_name();
      const NameOutcome named = name_place(path, Text1.Text);
      if (named.naming == Naming::kFailed) tell_name_not_kept(this, path, named.write);
      if (named.naming == Naming::kPlaceGone) tell_place_gone(this, score.value_or(0));
    }
  }

  Close();
  form_object(FormName::Form1).Close();
  form(FormName::Form2).Hide();
  form6().Show();
}

Form4& Form4_object() { return the_window<Form4>(); }
Form4& form4() { return loaded_window<Form4>(); }

void ShowGameOverScore(std::int16_t score) { form4().Label7.Caption = "Score: " + std::to_string(score); }

}  // namespace qorv
