// The skins screen: paddle and ball pictures.
#include "screens/skins.h"

#include "app/windows.h"

namespace qorv {

Form10::Form10() : Form("Form10") {}

void Form10::create_controls() { Caption = "Qorv 2000 v2.0"; }

Form10& Form10_object() {
  static Form10 form;
  return form;
}

Form10& form10() {
  Form10_object().Load();
  return Form10_object();
}

}  // namespace qorv
