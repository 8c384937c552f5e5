// The main menu: the start screen and hub of the program.
#include "app/main_menu.h"

#include "app/windows.h"

namespace qorv {

Form2::Form2() : Form("Form2") {}

void Form2::create_controls() { Caption = "Qorv 2000 v2.0"; }

Form2& Form2_object() {
  static Form2 form;
  return form;
}

Form2& form2() {
  Form2_object().Load();
  return Form2_object();
}

}  // namespace qorv
