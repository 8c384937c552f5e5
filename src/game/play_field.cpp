// The play field: the game's window.
#include "game/play_field.h"

#include "app/windows.h"

namespace qorv {

Form1::Form1() : Form("Form1") {}

void Form1::create_controls() { Caption = "Qorv 2000 v2.0"; }

Form1& Form1_object() {
  static Form1 form;
  return form;
}

Form1& form1() {
  Form1_object().Load();
  return Form1_object();
}

}  // namespace qorv
