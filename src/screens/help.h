// The help window: the controls, the goal and the scoring in a few lines, and where the game
// keeps its settings and scores on this machine. It stands over the main menu as the about box
// does, and Escape or its Close closes it.
#pragma once

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class HelpWindow : public Form {
 public:
  HelpWindow();

  static constexpr int kLines = 14;
  ControlArray<Label, kLines> lines{*this};  // the text, one label a line
  Label close_green{*this};                  // "Close", green
  Label close_red{*this};                    // "Close", red, in its place while the pointer is over it

  void Form_Load() override;
  void Form_KeyDown(int& keycode, int shift) override;
  void Form_MouseMove(int button, int shift, float x, float y) override;
  void Form_Unload(int& cancel) override;

 protected:
  void create_controls() override;
};

HelpWindow& help_window_object();
HelpWindow& help_window();

}  // namespace qorv
