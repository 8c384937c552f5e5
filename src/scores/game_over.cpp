// The game-over dialog: its two layouts, the hover pairs, the name box and the three ways out.
#include "scores/game_over.h"

#include <string>

#include "shell/settings_path.h"
#include "shell/topmost.h"

#include "platform/sound.h"
#include "platform/system.h"
#include "scores/bevel.h"
#include "scores/high_scores.h"
#include "scores/score_keeping.h"
#include "scores/score_table.h"
#include "shell/windows.h"

namespace qorv {
namespace {

constexpr Color kPlateGrey = RGB(224, 224, 224);

}  // namespace

GameOverDialog::GameOverDialog() : Form("Form4") {
  // The names scenario scripts and qorv-script's output know the window and its controls by.
  reg(heading, "Label1");
  reg(score_plate, "Label7");
  reg(name_caption, "Label5");
  reg(name_box, "Text1");
  reg(new_game_red, "Label9");
  reg(new_game_green, "Label6");
  reg(exit_red, "Label4");
  reg(exit_green, "Label3");
  reg(continue_red, "Label8");
  reg(continue_green, "Label2");
  for (int rank = 1; rank <= 10; ++rank) reg(working_copy(rank), "scores" + std::to_string(rank));

  new_game_green.MouseMove = [this](int button, int shift, float x, float y) {
    new_game_green_MouseMove(button, shift, x, y);
  };
  exit_green.MouseMove = [this](int button, int shift, float x, float y) { exit_green_MouseMove(button, shift, x, y); };
  continue_green.MouseMove = [this](int button, int shift, float x, float y) {
    continue_green_MouseMove(button, shift, x, y);
  };
  new_game_red.Click = [this] { new_game_Click(); };
  exit_red.Click = [this] { exit_game_Click(); };
  continue_red.Click = [this] { continue_Click(); };
  name_box.KeyDown = [this](int& keycode, int shift) { name_box_KeyDown(keycode, shift); };
}

Label& GameOverDialog::working_copy(int rank) {
  Label* copies[] = {&scores1, &scores2, &scores3, &scores4, &scores5,
                     &scores6, &scores7, &scores8, &scores9, &scores10};
  return *copies[rank - 1];
}

void GameOverDialog::create_controls() {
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
  owner = &form_object(FormName::PlayField);

  const FontSpec choice{"Verdana", 14.25f, true, true};
  const FontSpec choice_big{"Verdana", 15.75f, true, true};

  place_label(heading, 120, 120, 4695, 495, "Game Over!", kGreen, kBlack, {"Verdana", 20.25f, true, true});
  heading.Alignment = 2;
  place_label(score_plate, 840, 1200, 3255, 495, "Score: x", kBlack, kPlateGrey, {"Verdana", 18.0f, true, true});
  score_plate.Alignment = 2;
  place_label(name_caption, 600, 1680, 1095, 375, "Name:", kGreen, kBlack, choice);
  name_caption.Transparent = true;
  name_caption.Visible = false;

  place(name_box, 1920, 1680, 2415, 405);
  name_box.MaxLength = 18;
  name_box.Font = FontSpec{"Verdana", 11.25f, true, false};
  name_box.Visible = false;

  place_label(new_game_green, 360, 2280, 2055, 375, "New Game!", kGreen, kBlack, choice);
  place_label(new_game_red, 240, 2205, 2175, 495, "New Game!", kRed, kBlack, choice_big);
  new_game_red.Visible = false;
  place_label(exit_green, 2640, 2280, 1695, 375, "Exit Game", kGreen, kBlack, choice);
  place_label(exit_red, 2520, 2205, 1935, 495, "Exit Game", kRed, kBlack, choice_big);
  exit_red.Visible = false;
  place_label(continue_green, 1560, 2400, 1575, 375, "Continue", kGreen, kBlack, choice);
  continue_green.Alignment = 2;
  continue_green.Visible = false;
  place_label(continue_red, 1440, 2400, 1935, 375, "Continue", kRed, kBlack, choice_big);
  continue_red.Alignment = 2;
  continue_red.Visible = false;

  for (int rank = 1; rank <= 10; ++rank)
    place(working_copy(rank), static_cast<float>(240 + 600 * (rank - 1)), 3480, 495, 255);
}

void GameOverDialog::Form_Load() {
  SetTopmost(*this);
  if (!form(FormName::PlayField).Tag.get().empty()) {
    // A place waits for a name: the plate moves up to make room for the name box.
    score_plate.Top = 840;
    play_sound(Sound::HighScore);
    heading.Caption = "New High Score!";
    name_caption.Visible = true;
    name_box.Visible = true;
    exit_green.Visible = false;
    new_game_green.Visible = false;
    continue_green.Visible = true;
    name_box.SetFocus();
  }
  canvas.AutoRedraw = true;
  canvas.set_scale_mode(kScalePixels);
  canvas.Cls();
  DrawBevel(*this, score_plate, 5, 1, 1);
}

void GameOverDialog::Form_MouseMove(int, int, float, float) {
  if (!form(FormName::PlayField).Tag.get().empty()) {
    light_choice(continue_green, continue_red, false);
  } else {
    light_choice(new_game_green, new_game_red, false);
    light_choice(exit_green, exit_red, false);
  }
}

// Moving straight from one choice to the other turns the first green again at once.
void GameOverDialog::new_game_green_MouseMove(int, int, float, float) {
  light_choice(new_game_green, new_game_red, true);
  light_choice(exit_green, exit_red, false);
}

void GameOverDialog::exit_green_MouseMove(int, int, float, float) {
  light_choice(exit_green, exit_red, true);
  light_choice(new_game_green, new_game_red, false);
}

void GameOverDialog::continue_green_MouseMove(int, int, float, float) {
  light_choice(continue_green, continue_red, true);
}

void GameOverDialog::new_game_Click() {
  form(FormName::PlayField).Enabled = true;
  form(FormName::PlayField).Form_Load();
  Close();
}

void GameOverDialog::exit_game_Click() {
  ClearTopmost(*this);
  form_object(FormName::PlayField).Close();
  Close();
  form(FormName::MainMenu).Show();
  form(FormName::MainMenu).Form_Load();
}

void GameOverDialog::continue_Click() { StoreHighScoreName(); }

void GameOverDialog::name_box_KeyDown(int& keycode, int) {
  if (keycode == kKeyReturn) StoreHighScoreName();
}

void GameOverDialog::StoreHighScoreName() {
  const std::string path = settings_path();
  fill_working_copy(read_column(path, ini_schema::kNames), [this](int rank) -> Label& { return working_copy(rank); });

  if (name_box.Visible) {
    if (name_box.Text.get().empty()) {
      MsgBox("Please enter you're name!", MB_OK | MB_ICONSTOP);
      return;
    }
    // The score table knows which score waits for this name and finds its place again, wherever
    // other copies of the game have moved it meanwhile.
    if (!form(FormName::PlayField).Tag.get().empty()) {
      const std::optional<std::int16_t> score = score_waiting_for_name();
      const NameOutcome named = name_place(path, name_box.Text);
      if (named.naming == Naming::kFailed) tell_name_not_kept(this, path, named.write);
      if (named.naming == Naming::kPlaceGone) tell_place_gone(this, score.value_or(0));
    }
  }

  Close();
  form_object(FormName::PlayField).Close();
  form(FormName::MainMenu).Hide();
  score_board().Show();
}

GameOverDialog& game_over_dialog_object() { return the_window<GameOverDialog>(); }
GameOverDialog& game_over_dialog() { return loaded_window<GameOverDialog>(); }

void ShowGameOverScore(std::int16_t score) {
  game_over_dialog().score_plate.Caption = "Score: " + std::to_string(score);
}

}  // namespace qorv
