// Message boxes drawn by the game itself: an owned window with the icon the flags ask for, the
// text wrapped, and OK or Yes and No. The same on every desktop, and its look shows in shots.
#pragma once

#include <string>

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class MessageBoxWindow : public Form {
 public:
  // `owner` may be nullptr: the box then stands in the middle of the screen.
  MessageBoxWindow(Form* owner, std::string text, std::string title, unsigned flags);

  // IDOK, IDYES, IDNO, IDRETRY or IDCANCEL once answered, 0 until then.
  int result() const { return result_; }
  // The button with the keyboard focus, 0 for the first.
  int focused_button() const { return focused_; }
  int button_count() const { return yes_no_ || retry_cancel_ ? 2 : 1; }

  // Keys: Enter and Space press the focused button, Tab and the arrow keys move between the
  // buttons, Y and N answer a Yes/No box, Escape answers a box with OK or Cancel.
  void Form_KeyDown(int& keycode, int shift) override;
  void Form_Unload(int& cancel) override;

  Image icon_image{*this};
  Label message{*this};
  Shape focus_ring{*this};
  Label button1{*this};
  Label button2{*this};

 protected:
  void create_controls() override;

 private:
  void press(int button);
  void focus_button(int button);
  Label& button(int n) { return n == 0 ? button1 : button2; }

  Form* box_owner_;
  std::string text_;
  unsigned flags_;
  bool yes_no_;
  bool retry_cancel_;
  int result_ = 0;
  int focused_ = 0;
};

// Shows a box over `owner` (nullptr: over the window whose handler asks) and waits for the
// answer while every other window stays deaf to input: IDOK, IDYES, IDNO, IDRETRY or IDCANCEL.
int run_message_box(Form* owner, const std::string& text, const std::string& title, unsigned flags);

}  // namespace qorv
