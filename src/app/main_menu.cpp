// The main menu: its controls, the start-up that makes sure qorv.ini exists, the ball-speed bar,
// the hover pairs of the four entries and the closing that takes the side windows with it.
#include "app/main_menu.h"

#include <array>
#include <string>

#include "app/windows.h"
#include "game/ball_speed.h"
#include "game/play_field.h"
#include "game/sound_switch.h"
#include "platform/app.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "scores/game_over.h"
#include "scores/high_scores.h"
#include "screens/about.h"
#include "screens/help.h"
#include "screens/skins.h"
#include "settings/ini.h"
#include "settings/schema.h"
#include "shell/settings_path.h"
#include "shell/topmost.h"
#include "shell/windows.h"

namespace qorv {

namespace {

constexpr Color kMenuGreen = kGreen;
constexpr Color kMenuYellow = kYellow;
constexpr Color kMenuRed = kRed;

const FontSpec kEntryGreenFont{"Verdana", 14.25f, true, true};
const FontSpec kEntryRedFont{"Verdana", 18.0f, true, true};
const FontSpec kHeadingFont{"Verdana", 18.0f, true, true};
const FontSpec kSpeedFont{"Verdana", 15.75f, true, true};
const FontSpec kSmallFont{"Verdana", 8.25f, false, false};
const FontSpec kPointsFont{"Verdana", 9.75f, true, false};

// The wall: three rows of eleven bricks, touching, alternating like a chessboard.
constexpr int kWallColumns = 11;
constexpr int kWallRows = 3;
constexpr float kWallLeft = 480, kWallTop = 2040;
constexpr float kBrickWidth = 720, kBrickHeight = 365;
constexpr float kBrickStepY = 360;  // the rows overlap by 5 twips, as the bricks are 365 high
// The wall's 33 bricks in reading order carry these indexes.
constexpr std::array<int, kWallColumns* kWallRows> kWallIndexes = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                                   11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                                                   22, 23, 24, 25, 26, 27, 28, 29, 30, 50, 51};

constexpr int kBarMin = 1, kBarMax = 70;

}  // namespace

MainMenu::MainMenu() : Form("Form2") {
  // The names scenario scripts and qorv-script's output know the window and its controls by.
  reg(new_game_red, "Label9");
  reg(high_scores_red, "Label11");
  reg(skins_red, "Label15");
  reg(exit_red, "Label10");
  reg(new_game_green, "Label6");
  reg(high_scores_green, "Label7");
  reg(skins_green, "Label14");
  reg(exit_green, "Label8");
  for (int index : kWallIndexes) reg(wall(index), "block", index);
  reg(paddle, "paddle");
  reg(directions_heading, "Label5");
  reg(directions, "Label2");
  reg(speed_heading, "Label1");
  reg(speed_figure, "Label4");
  reg(speed_unit, "Label12");
  reg(points_per_brick_note, "Label16");
  reg(speed_bar, "HScroll1");
  reg(speed_advice, "Label3");
  reg(file_menu, "File");
  reg(sound_item, "sound");
  reg(exit_item, "exit");
  reg(help_menu, "help");
  reg(help_item, "helpwithqorv");
  reg(about_item, "about");

  // Only the green halves react to the mouse moving; only the red halves take the click.
  new_game_green.MouseMove = [this](int, int, float, float) { light_entry(&new_game_green); };
  high_scores_green.MouseMove = [this](int, int, float, float) { light_entry(&high_scores_green); };
  skins_green.MouseMove = [this](int, int, float, float) { light_entry(&skins_green); };
  exit_green.MouseMove = [this](int, int, float, float) { light_entry(&exit_green); };
  new_game_red.Click = [this] { new_game_Click(); };
  high_scores_red.Click = [this] { high_scores_Click(); };
  skins_red.Click = [this] { skins_Click(); };
  exit_red.Click = [this] { exit_game_Click(); };
  speed_bar.Change = [this] { speed_bar_Change(); };
  speed_bar.Scroll = [this] { speed_bar_Scroll(); };
  exit_item.Click = [this] { exit_item_Click(); };
  about_item.Click = [this] { about_item_Click(); };
  sound_item.Click = [this] { sound_item_Click(); };
  help_item.Click = [this] { help_item_Click(); };
}

void MainMenu::create_controls() {
  Caption = "Qorv 2000 v2.0 by the Qorv 2000 team";
  BackColor = kBlack;
  border = BorderKind::FixedSingle;
  // Outer width 8895. The client area is 5760 high: the four entries reach down to 5415, and
  // with the menu bar taken out of an outer height of 5760 they would be cut off.
  set_client_size(kClientWidth, kClientHeight);
  create_wall();
  create_labels();
  create_entries();

  file_menu.Caption = "&File";
  // Sound: a switch above Exit, also on the key M.
  sound_item.Caption = "&Sound";
  sound_item.parent = &file_menu;
  sound_item.checkable = true;
  KeyPreview = true;
  exit_item.Caption = "&Exit";
  exit_item.parent = &file_menu;
  help_menu.Caption = "&Help";
  help_item.Caption = "&Help With Qorv 2000";
  help_item.parent = &help_menu;
  about_item.Caption = "&About Qorv 2000";
  about_item.parent = &help_menu;
}

void MainMenu::create_wall() {
  for (int row = 0; row < kWallRows; ++row) {
    for (int col = 0; col < kWallColumns; ++col) {
      PictureBox& brick = wall(kWallIndexes[static_cast<std::size_t>(row * kWallColumns + col)]);
      place(brick, kWallLeft + static_cast<float>(col) * kBrickWidth, kWallTop + static_cast<float>(row) * kBrickStepY,
            kBrickWidth, kBrickHeight);
      brick.BackColor = kBlack;
      // The top and bottom rows start yellow, the middle row red.
      brick.Picture = (row + col) % 2 == 0 ? "yellowbrick" : "redbrick";
    }
  }
  place(paddle, 5160, 3480, 1540, 305);
  paddle.BackColor = kBlack;
  paddle.Picture = "menupaddle";
}

void MainMenu::create_labels() {
  place_label(directions_heading, 600, 1200, 2295, 615, "Directions:", kMenuGreen, kBlack, kHeadingFont);
  place_label(directions, 3000, 1080, 5295, 615,
              "Destroy all bricks by hitting the ball off the paddle into the bricks. Use the mouse to move the "
              "paddle and right click to pause the game. Good Luck!",
              kMenuGreen, kBlack, kSmallFont);
  directions.WordWrap = true;

  place_label(speed_heading, 1680, 3960, 2055, 375, "Ball Speed:", kMenuYellow, kBlack, kSpeedFont);
  place(speed_bar, 3840, 4080, 2055, 255);
  // Creation values without the Change event: the bar only reports changes made after loading.
  speed_bar.Min.init(kBarMin);
  speed_bar.Max.init(kBarMax);
  speed_bar.Value.init(1);
  place_label(speed_figure, 6000, 3960, 495, 375, "70", kMenuYellow, kBlack, kSpeedFont);
  place_label(speed_unit, 6600, 3960, 855, 375, "mph", kMenuYellow, kBlack, kSpeedFont);
  place_label(points_per_brick_note, 3840, 4440, 2415, 255, "Points Per Brick: x", kMenuGreen, kBlack, kPointsFont);

  // Below the window's bottom edge: never seen.
  place_label(speed_advice, 720, 6600, 7215, 765,
              "       Because of varying processor speeds, the speed and smoothness of the game depend on the ball "
              "speed. Faster speeds are best for a slow processor, and slower speeds are best for a fast processor. "
              "This can also be used to adjust the difficulty of the game. You're choice will be saved.",
              kMenuGreen, kBlack, kSmallFont);
  speed_advice.WordWrap = true;
}

void MainMenu::create_entries() {
  auto green = [](Label& l, float left, float width, const std::string& caption) {
    place_label(l, left, 5040, width, 375, caption, kMenuGreen, kBlack, kEntryGreenFont);
  };
  auto red = [](Label& l, float left, float width, const std::string& caption) {
    place_label(l, left, 4920, width, 495, caption, kMenuRed, kBlack, kEntryRedFont);
    l.Transparent = true;
    l.Visible = false;
  };
  green(new_game_green, 360, 1935, "New Game!");
  new_game_green.Transparent = true;
  red(new_game_red, 120, 2415, "New Game!");
  green(high_scores_green, 2760, 1935, "High Scores");
  red(high_scores_red, 2520, 2535, "High Scores");
  green(skins_green, 5280, 975, "Skins");
  red(skins_red, 5160, 1215, "Skins");
  green(exit_green, 6960, 1695, "Exit Game");
  red(exit_red, 6720, 2175, "Exit Game");
}

void MainMenu::Form_Load() {
  // 1. Asking whether the play field is up loads it (and runs its set-up) when it is not; an
  //    unseen play field is closed again, and its closing shows this menu.
  if (!play_field().Visible.get()) play_field_object().Close();

  // 2. A first run, or a lost settings file: the defaults in their fixed order, written as one
  //    file so that a start cut short leaves all of them or none.
  const std::string path = settings_path();
  if (!FileExists(path)) create_ini(first_run_defaults(), path);

  // 3. The stored speed goes onto the bar; a different value raises Change, which writes it.
  speed_bar.Value = ballspeed_from_text(ReadINI(ini_schema::kSettings, ini_schema::kBallspeed, path));

  // 4. The figures show the bar's speed also when the bar already stood there.
  speed_figure.Caption = std::to_string(speed_bar.Value.get());
  UpdatePointsPerBrick();

  sound_item.Checked = sound_on();
}

void MainMenu::Form_Unload(int&) {
  // The side windows go with the menu; the play field (just opened by New Game!) and the about
  // box stay. Closing a window that is not loaded does nothing.
  game_over_dialog_object().Close();
  score_board_object().Close();
  skins_screen_object().Close();
}

void MainMenu::Form_MouseMove(int, int, float, float) { light_entry(nullptr); }

void MainMenu::light_entry(const Label* green) {
  const std::array<std::pair<Label*, Label*>, 4> pairs = {{{&new_game_green, &new_game_red},
                                                           {&high_scores_green, &high_scores_red},
                                                           {&skins_green, &skins_red},
                                                           {&exit_green, &exit_red}}};
  for (auto [g, r] : pairs) {
    // A tick as an entry lights up, not at every move over it.
    if (g == green && !r->Visible.get()) play_sound(Sound::Tick);
    light_choice(*g, *r, g == green);
  }
}

void MainMenu::Form_KeyDown(int& keycode, int shift) {
  if (keycode == kKeySoundSwitch && (shift & (kCtrlMask | kAltMask)) == 0) sound_item_Click();
}

void MainMenu::sound_item_Click() {
  toggle_sound();
  sound_item.Checked = sound_on();
}

void MainMenu::UpdatePointsPerBrick() {
  const auto speed = static_cast<std::int16_t>(speed_bar.Value.get());
  points_per_brick_note.Caption = "Points Per Brick: " + std::to_string(points_per_brick(speed));
}

void MainMenu::speed_changed() {
  const std::string digits = std::to_string(speed_bar.Value.get());
  speed_figure.Caption = digits;
  WriteINI(ini_schema::kSettings, ini_schema::kBallspeed, digits, settings_path());
  UpdatePointsPerBrick();
}

void MainMenu::speed_bar_Change() { speed_changed(); }

void MainMenu::speed_bar_Scroll() { speed_changed(); }

void MainMenu::new_game_Click() {
  if (FileExists(settings_path())) {
    play_field().Show();
    Close();
  } else {
    MsgBox("Qorv.ini file missing or corrupted. Please restart the game to fix this problem.", MB_ICONSTOP);
  }
}

void MainMenu::high_scores_Click() {
  Hide();
  high_scores_green.Visible = true;
  high_scores_red.Visible = false;
  score_board().Show();
}

void MainMenu::skins_Click() {
  skins_green.Visible = true;
  skins_red.Visible = false;
  Enabled = false;
  skins_screen().Show();
}

void MainMenu::exit_game_Click() { Close(); }

void MainMenu::exit_item_Click() { Close(); }

void MainMenu::about_item_Click() {
  Enabled = false;
  about_box().Show();
}

// The help window stands over the menu as the about box does.
void MainMenu::help_item_Click() {
  Enabled = false;
  help_window().Show();
}

MainMenu& main_menu_object() { return the_window<MainMenu>(); }
MainMenu& main_menu() { return loaded_window<MainMenu>(); }

}  // namespace qorv
