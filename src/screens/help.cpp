// The help window: a few lines of text on the about box's grey, headings in yellow, and a
// Close choice that lights up red under the pointer as the game's other choices do.
#include "screens/help.h"

#include <array>
#include <string>

#include "shell/module1.h"
#include "shell/settings_path.h"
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
constexpr std::array<Text, Form12::kLines - 1> kText = {{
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

Form12::Form12() : Form("Form12") {
  reg(Line, "Line");
  reg(Label2, "Label2");
  reg(Label1, "Label1");
  Label1.MouseMove = [this](int, int, float, float) { light_choice(Label1, Label2, true); };
  // The text stands over most of the window: moving over it is moving off Close.
  for (Label& l : Line) l.MouseMove = [this](int, int, float, float) { light_choice(Label1, Label2, false); };
  Label2.Click = [this] { Close(); };
}

void Form12::create_controls() {
  Caption = "Help With Qorv 2000";
  BackColor = kWindowGrey;
  border = BorderKind::ToolWindow;
  show_in_taskbar = false;
  owner = &form_object(FormName::Form2);
  // Escape closes the window as its Close does.
  KeyPreview = true;

  float top = kMargin;
  for (int i = 0; i < kLines; ++i) {
    const bool last = i == kLines - 1;
    const Text t = last ? Text{false, ""} : kText[static_cast<std::size_t>(i)];
    // A heading stands a little apart from the lines above it.
    if (t.heading && i > 0) top += kLineHeight / 2;
    place_label(Line(i), kMargin, top, kTextWidth, last ? 2 * kLineHeight : kLineHeight, t.words,
                t.heading ? kYellow : kGreen, kWindowGrey, t.heading ? kHeadingFont : kTextFont);
    Line(i).Transparent = true;
    Line(i).WordWrap = last;
    top += kLineHeight;
  }
  top += kLineHeight * 1.5f;
  place_label(Label1, kMargin + kTextWidth / 2 - 600, top, 1200, 330, "Close", kGreen, kWindowGrey, kCloseFont);
  place_label(Label2, kMargin + kTextWidth / 2 - 750, top - 45, 1500, 420, "Close", kRed, kWindowGrey, kCloseLitFont);
  for (Label* l : {&Label1, &Label2}) {
    l->Alignment = 2;
    l->Transparent = true;
  }
  Label2.Visible = false;
  set_client_size(kTextWidth + 2 * kMargin, top + 420 + kMargin);
}

void Form12::Form_Load() {
  SetTopmost(*this);
  Line(kLines - 1).Caption = settings_path();
}

void Form12::Form_KeyDown(int& keycode, int) {
  if (keycode != kKeyEscape) return;
  keycode = 0;
  Close();
}

void Form12::Form_MouseMove(int, int, float, float) { light_choice(Label1, Label2, false); }

void Form12::Form_Unload(int&) {
  form(FormName::Form2).Enabled = true;
  SetTopmost(form(FormName::Form2));
}

Form12& Form12_object() { return the_window<Form12>(); }
Form12& form12() { return loaded_window<Form12>(); }

}  // namespace qorv
