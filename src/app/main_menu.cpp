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
#include "shell/module1.h"
#include "shell/settings_path.h"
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

Form2::Form2() : Form("Form2") {
  reg(Label9, "Label9");
  reg(Label11, "Label11");
  reg(Label15, "Label15");
  reg(Label10, "Label10");
  reg(Label6, "Label6");
  reg(Label7, "Label7");
  reg(Label14, "Label14");
  reg(Label8, "Label8");
  for (int index : kWallIndexes) reg(block(index), "block", index);
  reg(paddle, "paddle");
  reg(Label5, "Label5");
  reg(Label2, "Label2");
  reg(Label1, "Label1");
  reg(Label4, "Label4");
  reg(Label12, "Label12");
  reg(Label16, "Label16");
  reg(HScroll1, "HScroll1");
  reg(Label3, "Label3");
  reg(File, "File");
  reg(sound, "sound");
  reg(exit, "exit");
  reg(help, "help");
  reg(helpwithqorv, "helpwithqorv");
  reg(about, "about");

  // Only the green halves react to the mouse moving; only the red halves take the click.
  Label6.MouseMove = [this](int, int, float, float) { light_entry(&Label6); };
  Label7.MouseMove = [this](int, int, float, float) { light_entry(&Label7); };
  Label14.MouseMove = [this](int, int, float, float) { light_entry(&Label14); };
  Label8.MouseMove = [this](int, int, float, float) { light_entry(&Label8); };
  Label9.Click = [this] { Label9_Click(); };
  Label11.Click = [this] { Label11_Click(); };
  Label15.Click = [this] { Label15_Click(); };
  Label10.Click = [this] { Label10_Click(); };
  HScroll1.Change = [this] { HScroll1_Change(); };
  HScroll1.Scroll = [this] { HScroll1_Scroll(); };
  exit.Click = [this] { exit_Click(); };
  about.Click = [this] { about_Click(); };
  sound.Click = [this] { sound_Click(); };
  helpwithqorv.Click = [this] { helpwithqorv_Click(); };
}

void Form2::create_controls() {
  Caption = "Qorv 2000 v2.0 by the Qorv 2000 team";
  BackColor = kBlack;
  border = BorderKind::FixedSingle;
  // Outer width 8895. The client area is 5760 high: the four entries reach down to 5415, and
  // with the menu bar taken out of an outer height of 5760 they would be cut off.
  set_client_size(kClientWidth, kClientHeight);
  create_wall();
  create_labels();
  create_entries();

  File.Caption = "&File";
  // Sound: a switch above Exit, also on the key M.
  sound.Caption = "&Sound";
  sound.parent = &File;
  sound.checkable = true;
  KeyPreview = true;
  exit.Caption = "&Exit";
  exit.parent = &File;
  help.Caption = "&Help";
  helpwithqorv.Caption = "&Help With Qorv 2000";
  helpwithqorv.parent = &help;
  about.Caption = "&About Qorv 2000";
  about.parent = &help;
}

void Form2::create_wall() {
  for (int row = 0; row < kWallRows; ++row) {
    for (int col = 0; col < kWallColumns; ++col) {
      PictureBox& brick = block(kWallIndexes[static_cast<std::size_t>(row * kWallColumns + col)]);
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

void Form2::create_labels() {
  place_label(Label5, 600, 1200, 2295, 615, "Directions:", kMenuGreen, kBlack, kHeadingFont);
  place_label(Label2, 3000, 1080, 5295, 615,
              "Destroy all bricks by hitting the ball off the paddle into the bricks. Use the mouse to move the "
              "paddle and right click to pause the game. Good Luck!",
              kMenuGreen, kBlack, kSmallFont);
  Label2.WordWrap = true;

  place_label(Label1, 1680, 3960, 2055, 375, "Ball Speed:", kMenuYellow, kBlack, kSpeedFont);
  place(HScroll1, 3840, 4080, 2055, 255);
  // Creation values without the Change event: the bar only reports changes made after loading.
  HScroll1.Min.init(kBarMin);
  HScroll1.Max.init(kBarMax);
  HScroll1.Value.init(1);
  place_label(Label4, 6000, 3960, 495, 375, "70", kMenuYellow, kBlack, kSpeedFont);
  place_label(Label12, 6600, 3960, 855, 375, "mph", kMenuYellow, kBlack, kSpeedFont);
  place_label(Label16, 3840, 4440, 2415, 255, "Points Per Brick: x", kMenuGreen, kBlack, kPointsFont);

  // Below the window's bottom edge: never seen.
  place_label(Label3, 720, 6600, 7215, 765,
              "       Because of varying processor speeds, the speed and smoothness of the game depend on the ball "
              "speed. Faster speeds are best for a slow processor, and slower speeds are best for a fast processor. "
              "This can also be used to adjust the difficulty of the game. You're choice will be saved.",
              kMenuGreen, kBlack, kSmallFont);
  Label3.WordWrap = true;
}

void Form2::create_entries() {
  auto green = [](Label& l, float left, float width, const std::string& caption) {
    place_label(l, left, 5040, width, 375, caption, kMenuGreen, kBlack, kEntryGreenFont);
  };
  auto red = [](Label& l, float left, float width, const std::string& caption) {
    place_label(l, left, 4920, width, 495, caption, kMenuRed, kBlack, kEntryRedFont);
    l.Transparent = true;
    l.Visible = false;
  };
  green(Label6, 360, 1935, "New Game!");
  Label6.Transparent = true;
  red(Label9, 120, 2415, "New Game!");
  green(Label7, 2760, 1935, "High Scores");
  red(Label11, 2520, 2535, "High Scores");
  green(Label14, 5280, 975, "Skins");
  red(Label15, 5160, 1215, "Skins");
  green(Label8, 6960, 1695, "Exit Game");
  red(Label10, 6720, 2175, "Exit Game");
}

void Form2::Form_Load() {
  // 1. Asking whether the play field is up loads it (and runs its set-up) when it is not; an
  //    unseen play field is closed again, and its closing shows this menu.
  if (!form1().Visible.get()) Form1_object().Close();

  // 2. A first run, or a lost settings file: the defaults in their fixed order, written as one
  //    file so that a start cut short leaves all of them or none.
  const std::string path = settings_path();
  if (!FileExists(path)) create_ini(first_run_defaults(), path);

  // 3. The stored speed goes onto the bar; a different value raises Change, which writes it.
  HScroll1.Value = ballspeed_from_text(ReadINI(ini_schema::kSettings, ini_schema::kBallspeed, path));

  // 4. The figures show the bar's speed also when the bar already stood there.
  Label4.Caption = std::to_string(HScroll1.Value.get());
  UpdatePointsPerBrick();

  sound.Checked = sound_on();
}

void Form2::Form_Unload(int&) {
  // The side windows go with the menu; the play field (just opened by New Game!) and the about
  // box stay. Closing a window that is not loaded does nothing.
  Form4_object().Close();
  Form6_object().Close();
  Form10_object().Close();
}

void Form2::Form_MouseMove(int, int, float, float) { light_entry(nullptr); }

void Form2::light_entry(const Label* green) {
  const std::array<std::pair<Label*, Label*>, 4> pairs = {
      {{&Label6, &Label9}, {&Label7, &Label11}, {&Label14, &Label15}, {&Label8, &Label10}}};
  for (auto [g, r] : pairs) {
    // A tick as an entry lights up, not at every move over it.
    if (g == green && !r->Visible.get()) play_sound(Sound::Tick);
    light_choice(*g, *r, g == green);
  }
}

void Form2::Form_KeyDown(int& keycode, int shift) {
  if (keycode == kKeySoundSwitch && (shift & (kCtrlMask | kAltMask)) == 0) sound_Click();
}

void Form2::sound_Click() {
  toggle_sound();
  sound.Checked = sound_on();
}

void Form2::UpdatePointsPerBrick() {
  const auto speed = static_cast<std::int16_t>(HScroll1.Value.get());
  Label16.Caption = "Points Per Brick: " + std::to_string(points_per_brick(speed));
}

void Form2::speed_changed() {
  const std::string digits = std::to_string(HScroll1.Value.get());
  Label4.Caption = digits;
  WriteINI(ini_schema::kSettings, ini_schema::kBallspeed, digits, settings_path());
  UpdatePointsPerBrick();
}

void Form2::HScroll1_Change() { speed_changed(); }

void Form2::HScroll1_Scroll() { speed_changed(); }

void Form2::Label9_Click() {
  if (FileExists(settings_path())) {
    form1().Show();
    Close();
  } else {
    MsgBox("Qorv.ini file missing or corrupted. Please restart the game to fix this problem.", MB_ICONSTOP);
  }
}

void Form2::Label11_Click() {
  Hide();
  Label7.Visible = true;
  Label11.Visible = false;
  form6().Show();
}

void Form2::Label15_Click() {
  Label14.Visible = true;
  Label15.Visible = false;
  Enabled = false;
  form10().Show();
}

void Form2::Label10_Click() { Close(); }

void Form2::exit_Click() { Close(); }

void Form2::about_Click() {
  Enabled = false;
  form11().Show();
}

// The help window stands over the menu as the about box does.
void Form2::helpwithqorv_Click() {
  Enabled = false;
  form12().Show();
}

Form2& Form2_object() { return the_window<Form2>(); }
Form2& form2() { return loaded_window<Form2>(); }

}  // namespace qorv
