// The demonstration window.
#include "app/demo_form.h"

#include "platform/system.h"

namespace qorv {

// Names each control and sets its handlers; places, captions and starting values come from
// create_controls().
DemoForm::DemoForm() : Form("Demo") {
  reg(Shape1, "Shape1");
  reg(Text1, "Text1");
  reg(HScroll1, "HScroll1");
  reg(Picture1, "Picture1");
  reg(Image1, "Image1");
  reg(Label1, "Label1");
  reg(Label2, "Label2");
  reg(Label3, "Label3");
  reg(Timer1, "Timer1");
  reg(File, "File");
  reg(exit, "exit");
  reg(help, "help");
  reg(about, "about");
  var("clicks", access(clicks), true);

  Label2.Click = [this] {
    ++clicks;
    Label3.Caption = "Clicks: " + std::to_string(clicks);
  };
  HScroll1.Change = [this] { Label1.Caption = "Value: " + std::to_string(HScroll1.Value.get()); };
  // Both events run one handler, so Label1 follows the bar whichever fires; Change must be filled
  // before this line.
  HScroll1.Scroll = HScroll1.Change;
  // Return copies the text into Label3; other keys pass through with keycode unchanged.
  Text1.KeyDown = [this](int& keycode, int) {
    if (keycode == kKeyReturn) Label3.Caption = "Typed: " + Text1.Text.get();
  };
  Timer1.Tick = [this] { Picture1.canvas.Line(0, 0, 60, 30, kRed); };
  // Inside the class, exit is the menu item, not the C library's function.
  exit.Click = [this] { Close(); };
  about.Click = [] { MsgBox("A demonstration of every control.", MB_ICONINFORMATION); };
}

void DemoForm::create_controls() {
  Caption = "Qorv 2000 v2.0 controls";
  BackColor = kBlack;
  set_client_size(6000, 3600);
  // Lets Form_KeyDown see keys while Text1 has the focus, so Escape closes the window from there
  // too.
  KeyPreview = true;
  auto label = [](Label& l, float x, float y, float w, float h, const std::string& text, Color fg, FontSpec font) {
    l.Left = x;
    l.Top = y;
    l.Width = w;
    l.Height = h;
    l.Caption = text;
    l.ForeColor = fg;
    l.BackColor = kBlack;
    l.Font = font;
  };
  // The 20 in this caption repeats the bar's starting value below; change both together.
  label(Label1, 240, 240, 3000, 375, "Value: 20", kYellow, {"Verdana", 14.25f, true, true});
  label(Label2, 240, 720, 5400, 615, "Click here: a wrapped line of green text that shows word wrap at work.", kGreen,
        {"Verdana", 9.75f, true, false});
  Label2.WordWrap = true;
  label(Label3, 240, 2880, 5400, 495, "Loading...", kYellow, {"Comic Sans MS", 15.75f, true, true});
  Label3.Alignment = 2;
  HScroll1.Left = 3360;
  HScroll1.Top = 300;
  HScroll1.Width = 2055;
  HScroll1.Height = 255;
  // The range is set before the value, so 20 is assigned with 1 to 70 already in force.
  HScroll1.Min = 1;
  HScroll1.Max = 70;
  HScroll1.Value = 20;
  Text1.Left = 240;
  Text1.Top = 1560;
  Text1.Width = 2415;
  Text1.Height = 405;
  Text1.MaxLength = 18;
  Text1.Font = FontSpec{"Verdana", 11.25f, true, false};
  Picture1.Left = 3000;
  Picture1.Top = 1440;
  Picture1.Width = 1545;
  Picture1.Height = 300;
  Picture1.Picture = "Paddle1";
  Image1.Left = 3000;
  Image1.Top = 2040;
  Image1.Width = 735;
  Image1.Height = 360;
  Image1.Picture = "texture59";
  // Frames Picture1: left 2880 against 3000 and right 4695 against 4545 leave margins of 120 and
  // 150, so moving one means moving the other.
  Shape1.Left = 2880;
  Shape1.Top = 1320;
  Shape1.Width = 1815;
  Shape1.Height = 555;
  Shape1.BorderColor = kRed;
  Shape1.BorderWidth = 3;
  Timer1.Interval = 50;
  Timer1.Enabled = false;
  File.Caption = "&File";
  exit.Caption = "&Exit";
  // The parent is a sibling member, so the pointer stays good as long as the form does.
  exit.parent = &File;
  help.Caption = "&Help";
  about.Caption = "&About Qorv 2000";
  about.parent = &help;
}

// Replaces the "Loading..." that create_controls() put in Label3.
void DemoForm::Form_Load() {
  Label3.Caption = "Ready";
  Text1.SetFocus();
}

void DemoForm::Form_KeyDown(int& keycode, int) {
  if (keycode == kKeyEscape) Close();
}

// Built on the first call and shared by every later one, so all callers get the same window.
DemoForm& demo_form() {
  static DemoForm form;
  return form;
}

}  // namespace qorv
