// The high-score board.
#include "scores/high_scores.h"

#include "app/windows.h"

namespace qorv {

Form6::Form6() : Form("Form6") {}

void Form6::create_controls() { Caption = "Qorv 2000 v2.0"; }

Form6& Form6_object() {
  static Form6 form;
  return form;
}

Form6& form6() {
  Form6_object().Load();
  return Form6_object();
}

}  // namespace qorv
