// The about box with its scrolling credits.
#include "screens/about.h"

#include "app/windows.h"

namespace qorv {

Form11::Form11() : Form("Form11") {}

void Form11::create_controls() { Caption = "Qorv 2000 v2.0"; }

Form11& Form11_object() {
  static Form11 form;
  return form;
}

Form11& form11() {
  Form11_object().Load();
  return Form11_object();
}

}  // namespace qorv
