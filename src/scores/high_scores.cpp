// The high-score board: loading builds the ten lines from the settings file and frames them;
// Clear resets the table after asking; Exit and closing hand back to the main menu.
#include "scores/high_scores.h"

#include <string>

#include "platform/system.h"
#include "scores/bevel.h"
#include "scores/score_keeping.h"
#include "scores/score_table.h"
#include "shell/settings_path.h"
#include "shell/topmost.h"
#include "shell/windows.h"

namespace qorv {
namespace {

constexpr Color kDarkBlue = RGB(0, 0, 64);
constexpr float kBoardWidth = 5040;
constexpr float kBoardHeight = 6210;
// The board's drawing counts its height in 6435 units (0.965035 twips each), the frame's units.
constexpr float kBoardScaleHeight = 6435;

}  // namespace

ScoreBoard::ScoreBoard() : Form("Form6") {
  // The names scenario scripts and qorv-script's output know the window and its controls by.
  reg(outline, "Shape1");
  reg(title, "Label1");
  for (int rank = 1; rank <= 10; ++rank) reg(place_line(rank), "level" + std::to_string(rank));
  reg(clear_red, "Label11");
  reg(clear_green, "Label7");
  reg(exit_red, "Label10");
  reg(exit_green, "Label8");
  reg(bevel_area, "Image1");
  for (int rank = 1; rank <= 10; ++rank) reg(score_copy(rank), "scores" + std::to_string(rank));
  for (int rank = 1; rank <= 10; ++rank) reg(name_copy(rank), "names" + std::to_string(rank));

  clear_green.MouseMove = [this](int button, int shift, float x, float y) {
    clear_green_MouseMove(button, shift, x, y);
  };
  exit_green.MouseMove = [this](int button, int shift, float x, float y) { exit_green_MouseMove(button, shift, x, y); };
  bevel_area.MouseMove = [this](int button, int shift, float x, float y) { bevel_area_MouseMove(button, shift, x, y); };
  place10.MouseMove = [this](int button, int shift, float x, float y) { place10_MouseMove(button, shift, x, y); };
  clear_red.Click = [this] { clear_Click(); };
  exit_red.Click = [this] { exit_Click(); };
}

Label& ScoreBoard::place_line(int rank) {
  Label* lines[] = {&place1, &place2, &place3, &place4, &place5, &place6, &place7, &place8, &place9, &place10};
  return *lines[rank - 1];
}

Label& ScoreBoard::score_copy(int rank) {
  Label* copies[] = {&scores1, &scores2, &scores3, &scores4, &scores5,
                     &scores6, &scores7, &scores8, &scores9, &scores10};
  return *copies[rank - 1];
}

Label& ScoreBoard::name_copy(int rank) {
  Label* copies[] = {&names1, &names2, &names3, &names4, &names5, &names6, &names7, &names8, &names9, &names10};
  return *copies[rank - 1];
}

void ScoreBoard::create_controls() {
  Caption = "Qorv 2000 High Scores";
  BackColor = kDarkBlue;
  border = BorderKind::None;
  show_in_taskbar = false;
  has_close_box = false;
  owner = &form_object(FormName::MainMenu);
  Width = kBoardWidth;
  Height = kBoardHeight;

  place(outline, 0, 0, 5055, 6255);
  outline.BorderWidth = 2;
  outline.BorderColor = kBlack;  // the window-text colour

  const FontSpec command{"Verdana", 14.25f, true, true};
  const FontSpec command_big{"Verdana", 18.0f, true, true};

  place_label(title, 720, 240, 3735, 375, "Qorv 2000 High Scores", kGreen, kDarkBlue, command);
  title.Alignment = 2;
  for (int rank = 1; rank <= 10; ++rank) {
    Label& line = place_line(rank);
    place_label(line, 540, static_cast<float>(720 + 480 * (rank - 1)), 3960, 360, "", kGreen, kBlack,
                {"Verdana", 9.75f, true, false});
    line.BorderStyle = 1;
  }
  place_label(clear_green, 1560, 5520, 855, 375, "Clear", kGreen, kDarkBlue, command);
  place_label(clear_red, 1440, 5400, 1095, 495, "Clear", kRed, kDarkBlue, command_big);
  clear_red.Transparent = true;
  clear_red.Visible = false;
  place_label(exit_green, 3000, 5520, 615, 375, "Exit", kGreen, kDarkBlue, command);
  place_label(exit_red, 2880, 5400, 855, 495, "Exit", kRed, kDarkBlue, command_big);
  exit_red.Transparent = true;
  exit_red.Visible = false;

  place(bevel_area, 200, 193, 4640, 5800);

  for (int rank = 1; rank <= 10; ++rank) {
    const float left = static_cast<float>(240 + 600 * (rank - 1));
    place_label(score_copy(rank), left, 7200, 495, 255, "Label6", kBlack, RGB(192, 192, 192), FontSpec{});
    place_label(name_copy(rank), left, 7560, 495, 255, "Label6", kBlack, RGB(192, 192, 192), FontSpec{});
  }
}

void ScoreBoard::Form_Load() {
  form(FormName::MainMenu).Enabled = false;
  SetTopmost(*this);

  const std::string path = settings_path();
  using namespace ini_schema;
  {
    // All twenty from one version of the file, whatever another copy of the game writes meanwhile.
    const IniSnapshot snapshot(path);
    fill_working_copy(read_column(path, kScores), [this](int rank) -> Label& { return score_copy(rank); });
    fill_working_copy(read_column(path, kNames), [this](int rank) -> Label& { return name_copy(rank); });
  }
  for (int rank = 1; rank <= 10; ++rank) {
    std::string line = " ";
    line += std::to_string(rank);
    line += ". ";
    line += name_copy(rank).Caption.get();
    line += " - ";
    line += score_copy(rank).Caption.get();
    place_line(rank).Caption = line;
  }

  canvas.AutoRedraw = true;
  canvas.set_user_scale(kBoardWidth, kBoardScaleHeight);
  DrawBevel(*this, bevel_area, 200, 1, 1);
}

void ScoreBoard::Form_Unload(int&) {
  form(FormName::MainMenu).Enabled = true;
  form(FormName::MainMenu).Show();
}

void ScoreBoard::Form_MouseMove(int, int, float, float) {
  light_choice(clear_green, clear_red, false);
  light_choice(exit_green, exit_red, false);
}

void ScoreBoard::clear_green_MouseMove(int, int, float, float) { light_choice(clear_green, clear_red, true); }

void ScoreBoard::exit_green_MouseMove(int, int, float, float) { light_choice(exit_green, exit_red, true); }

void ScoreBoard::bevel_area_MouseMove(int button, int shift, float x, float y) { Form_MouseMove(button, shift, x, y); }

// The last line sits right above the two commands, so passing over it also resets them.
void ScoreBoard::place10_MouseMove(int button, int shift, float x, float y) { Form_MouseMove(button, shift, x, y); }

void ScoreBoard::clear_Click() {
  light_choice(clear_green, clear_red, false);
  if (MessageBoxA(this, "Are you sure you want to clear the scores?", "Qorv 2000",
                  MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES) {
    return;
  }
  // Told before the table is rewritten: the old lines still stand behind the box.
  if (MessageBoxA(this, "Scores cleared", "Qorv 2000", MB_OK | MB_ICONINFORMATION) != IDOK) return;
  // The box said so before the change was tried; one that fails is owned up to at once.
  const std::string path = settings_path();
  if (const IniWrite cleared = clear_table(path); !cleared) tell_not_cleared(this, path, cleared);
  Form_Load();
}

void ScoreBoard::exit_Click() {
  form(FormName::MainMenu).Form_Load();
  Close();
}

ScoreBoard& score_board_object() { return the_window<ScoreBoard>(); }
ScoreBoard& score_board() { return loaded_window<ScoreBoard>(); }

}  // namespace qorv
