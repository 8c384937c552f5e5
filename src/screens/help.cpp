// The help window: a few lines of text on the about box's grey, headings in yellow, and a
// Close choice that lights up red under the pointer as the game's other choices do.
#include "screens/help.h"

#include <array>
#include <string>

#include "shell/settings_path.h"
#include "shell/topmost.h"
#include "shell/windows.h"

namespace qorv {

namespace {

constexpr Color kWindowGrey = RGB(64, 64, 64);
const FontSpec kTextFont{"Verdana", 8.25f, false, false};
const FontSpec kHeadingFont{"Verdana", 9.75f, true, false};
const FontSpec kCloseFont{"Verdana", 12.0f, true, false};
const FontSpec kCloseLitFont{"Verdana", 14.25f, true, false};

constexpr float kMargin = 180, kLineHeight = 255, kTextWidth = 7140;

struct Text {
  bool heading;
  const char* words;
};
// The last line is the settings file's place, filled in when the window opens.
constexpr std::array<Text, HelpWindow::kLines - 1> kText = {{
    {true, "Controls"},
    {false, "Mouse: move to steer; left click launches; right click pauses and resumes."},
    {false, "Keys: Left and Right (or A and D) steer, faster the longer they are held;"},
    {false, "Space launches; P pauses and resumes; Escape, with the ball not in play, leaves."},
    {false, "Gamepad: the d-pad or the left stick steers; A launches; Start pauses; B leaves."},
    {false, "M: sound on and off.  F11 or Alt+Enter: full screen.  F7: next level; F8: ten lives."},
    {true, "Goal and scoring"},
    {false, "Clear five levels of bricks. Each brick is worth the points per brick that the"},
    {false, "ball speed on the menu sets: faster balls earn more. A cleared level adds 50."},
    {false, "You have two spare balls; a lost ball costs one and 50 points. The best ten"},
    {false, "scores go on the high-score board."},
    {true, "Settings and scores"},
    {false, "Ball speed, skins and the high scores are kept in this file:"},
}};

}  // namespace

HelpWindow::HelpWindow() : Form("Form12") {
  // The names scenario scripts and qorv-script's output know the window and its controls by.
  reg(lines, "Line");
  reg(close_red, "Label2");
  reg(close_green, "Label1");
  close_green.MouseMove = [this](int, int, float, float) { light_choice(close_green, close_red, true); };
  // The text stands over most of the window: moving over it is moving off Close.
  for (Label& l : lines) l.MouseMove = [this](int, int, float, float) { light_choice(close_green, close_red, false); };
  close_red.Click = [this] { Close(); };
}

void HelpWindow::create_controls() {
  Caption = "Help With Qorv 2000";
  BackColor = kWindowGrey;
  border = BorderKind::ToolWindow;
  show_in_taskbar = false;
  owner = &form_object(FormName::MainMenu);
  // Escape closes the window as its Close does.
  KeyPreview = true;

  float top = kMargin;
  for (int i = 0; i < kLines; ++i) {
    const bool last = i == kLines - 1;
    const Text t = last ? Text{false, ""} : kText[static_cast<std::size_t>(i)];
    // A heading stands a little apart from the lines above it.
    if (t.heading && i > 0) top += kLineHeight / 2;
    place_label(lines(i), kMargin, top, kTextWidth, last ? 2 * kLineHeight : kLineHeight, t.words,
                t.heading ? kYellow : kGreen, kWindowGrey, t.heading ? kHeadingFont : kTextFont);
    lines(i).Transparent = true;
    lines(i).WordWrap = last;
    top += kLineHeight;
  }
  top += kLineHeight * 1.5f;
  place_label(close_green, kMargin + kTextWidth / 2 - 600, top, 1200, 330, "Close", kGreen, kWindowGrey, kCloseFont);
  place_label(close_red, kMargin + kTextWidth / 2 - 750, top - 45, 1500, 420, "Close", kRed, kWindowGrey,
              kCloseLitFont);
  for (Label* l : {&close_green, &close_red}) {
    l->Alignment = 2;
    l->Transparent = true;
  }
  close_red.Visible = false;
  set_client_size(kTextWidth + 2 * kMargin, top + 420 + kMargin);
}

void HelpWindow::Form_Load() {
  SetTopmost(*this);
  lines(kLines - 1).Caption = settings_path();
}

void HelpWindow::Form_KeyDown(int& keycode, int) {
  if (keycode != kKeyEscape) return;
  keycode = 0;
  Close();
}

void HelpWindow::Form_MouseMove(int, int, float, float) { light_choice(close_green, close_red, false); }

void HelpWindow::Form_Unload(int&) {
  form(FormName::MainMenu).Enabled = true;
  SetTopmost(form(FormName::MainMenu));
}

HelpWindow& help_window_object() { return the_window<HelpWindow>(); }
HelpWindow& help_window() { return loaded_window<HelpWindow>(); }

}  // namespace qorv
