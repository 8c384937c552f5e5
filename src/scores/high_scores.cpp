// The high-score board: loading builds the ten lines from the settings file and frames them;
// Clear resets the table after asking; Exit and closing hand back to the main menu.
#include "scores/high_scores.h"

#include <string>

#include "platform/system.h"
#include "scores/module3.h"
#include "scores/score_keeping.h"
#include "scores/score_table.h"
#include "shell/module1.h"
#include "shell/settings_path.h"
#include "shell/windows.h"

namespace qorv {
namespace {

constexpr Color kDarkBlue = RGB(0, 0, 64);
constexpr float kBoardWidth = 5040;
constexpr float kBoardHeight = 6210;
// The board's drawing counts its height in 6435 units (0.965035 twips each), the frame's units.
constexpr float kBoardScaleHeight = 6435;

}  // namespace

Form6::Form6() : Form("Form6") {
  reg(Shape1, "Shape1");
  reg(Label1, "Label1");
  for (int rank = 1; rank <= 10; ++rank) reg(level(rank), "level" + std::to_string(rank));
  reg(Label11, "Label11");
  reg(Label7, "Label7");
  reg(Label10, "Label10");
  reg(Label8, "Label8");
  reg(Image1, "Image1");
  for (int rank = 1; rank <= 10; ++rank) reg(score_copy(rank), "scores" + std::to_string(rank));
  for (int rank = 1; rank <= 10; ++rank) reg(name_copy(rank), "names" + std::to_string(rank));

  Label7.MouseMove = [this](int button, int shift, float x, float y) { Label7_MouseMove(button, shift, x, y); };
  Label8.MouseMove = [this](int button, int shift, float x, float y) { Label8_MouseMove(button, shift, x, y); };
  Image1.MouseMove = [this](int button, int shift, float x, float y) { Image1_MouseMove(button, shift, x, y); };
  level10.MouseMove = [this](int button, int shift, float x, float y) { level10_MouseMove(button, shift, x, y); };
  Label11.Click = [this] { Label11_Click(); };
  Label10.Click = [this] { Label10_Click(); };
}

Label& Form6::level(int rank) {
  Label* lines[] = {&level1, &level2, &level3, &level4, &level5, &level6, &level7, &level8, &level9, &level10};
  return *lines[rank - 1];
}

Label& Form6::score_copy(int rank) {
  Label* copies[] = {&scores1, &scores2, &scores3, &scores4, &scores5,
                     &scores6, &scores7, &scores8, &scores9, &scores10};
  return *copies[rank - 1];
}

Label& Form6::name_copy(int rank) {
  Label* copies[] = {&names1, &names2, &names3, &names4, &names5, &names6, &names7, &names8, &names9, &names10};
  return *copies[rank - 1];
}

void Form6::create_controls() {
  Caption = "Qorv 2000 High Scores";
  BackColor = kDarkBlue;
  border = BorderKind::None;
  show_in_taskbar = false;
  has_close_box = false;
  owner = &form_object(FormName::Form2);
  Width = kBoardWidth;
  Height = kBoardHeight;

  place(Shape1, 0, 0, 5055, 6255);
  Shape1.BorderWidth = 2;
  Shape1.BorderColor = kBlack;  // the window-text colour

  const FontSpec command{"Verdana", 14.25f, true, true};
  const FontSpec command_big{"Verdana", 18.0f, true, true};

  place_label(Label1, 720, 240, 3735, 375, "Qorv 2000 High Scores", kGreen, kDarkBlue, command);
  Label1.Alignment = 2;
  for (int rank = 1; rank <= 10; ++rank) {
    Label& line = level(rank);
    place_label(line, 540, static_cast<float>(720 + 480 * (rank - 1)), 3960, 360, "", kGreen, kBlack,
                {"Verdana", 9.75f, true, false});
    line.BorderStyle = 1;
  }
  place_label(Label7, 1560, 5520, 855, 375, "Clear", kGreen, kDarkBlue, command);
  place_label(Label11, 1440, 5400, 1095, 495, "Clear", kRed, kDarkBlue, command_big);
  Label11.Transparent = true;
  Label11.Visible = false;
  place_label(Label8, 3000, 5520, 615, 375, "Exit", kGreen, kDarkBlue, command);
  place_label(Label10, 2880, 5400, 855, 495, "Exit", kRed, kDarkBlue, command_big);
  Label10.Transparent = true;
  Label10.Visible = false;

  place(Image1, 200, 193, 4640, 5800);

  for (int rank = 1; rank <= 10; ++rank) {
    const float left = static_cast<float>(240 + 600 * (rank - 1));
    place_label(score_copy(rank), left, 7200, 495, 255, "Label6", kBlack, RGB(192, 192, 192), FontSpec{});
    place_label(name_copy(rank), left, 7560, 495, 255, "Label6", kBlack, RGB(192, 192, 192), FontSpec{});
  }
}

void Form6::Form_Load() {
  form(FormName::Form2).Enabled = false;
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
    level(rank).Caption = line;
  }

  canvas.AutoRedraw = true;
  canvas.set_user_scale(kBoardWidth, kBoardScaleHeight);
  DrawBevel(*this, Image1, 200, 1, 1);
}

void Form6::Form_Unload(int&) {
  form(FormName::Form2).Enabled = true;
  form(FormName::Form2).Show();
}

void Form6::Form_MouseMove(int, int, float, float) {
  light_choice(Label7, Label11, false);
  light_choice(Label8, Label10, false);
}

void Form6::Label7_MouseMove(int, int, float, float) { light_choice(Label7, Label11, true); }

void Form6::Label8_MouseMove(int, int, float, float) { light_choice(Label8, Label10, true); }

void Form6::Image1_MouseMove(int button, int shift, float x, float y) { Form_MouseMove(button, shift, x, y); }

// The last line sits right above the two commands, so passing over it also resets them.
void Form6::level10_MouseMove(int button, int shift, float x, float y) { Form_MouseMove(button, shift, x, y); }

void Form6::Label11_Click() {
  light_choice(Label7, Label11, false);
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

void Form6::Label10_Click() {
  form(FormName::Form2).Form_Load();
  Close();
}

Form6& Form6_object() { return the_window<Form6>(); }
Form6& form6() { return loaded_window<Form6>(); }

}  // namespace qorv
