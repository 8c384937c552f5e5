// The game-over dialog with name entry.
#include "scores/game_over.h"

#include "app/windows.h"

namespace qorv {

Form4::Form4() : Form("Form4") {}

void Form4::create_controls() { Caption = "Qorv 2000 v2.0"; }

Form4& Form4_object() {
  static Form4 form;
  return form;
}

Form4& form4() {
  Form4_object().Load();
  return Form4_object();
}

}  // namespace qorv
