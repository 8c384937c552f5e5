// The game-over dialog with name entry.
#include "scores/game_over.h"

#include "app/windows.h"

namespace qorv {

Form4::Form4() : Form("Form4") {
  reg(Label1, "Label1");
  reg(Label7, "Label7");
  reg(Label5, "Label5");
  reg(Text1, "Text1");
  reg(Label9, "Label9");
  reg(Label6, "Label6");
  reg(Label4, "Label4");
  reg(Label3, "Label3");
  reg(Label8, "Label8");
  reg(Label2, "Label2");
  for (int rank = 1; rank <= 10; ++rank) reg(working_copy(rank), "scores" + std::to_string(rank));
}

Label& Form4::working_copy(int rank) {
  Label* copies[] = {&scores1, &scores2, &scores3, &scores4, &scores5,
                     &scores6, &scores7, &scores8, &scores9, &scores10};
  return *copies[rank - 1];
}

void Form4::create_controls() { Caption = "Qorv 2000 v2.0"; }

// Handlers land with the dialog's layout.
void Form4::Form_Load() {}
void Form4::Form_QueryUnload(int&, int) {}
void Form4::Form_MouseMove(int, int, float, float) {}
void Form4::Label6_MouseMove(int, int, float, float) {}
void Form4::Label3_MouseMove(int, int, float, float) {}
void Form4::Label2_MouseMove(int, int, float, float) {}
void Form4::Label9_Click() {}
void Form4::Label4_Click() {}
void Form4::Label8_Click() {}
void Form4::Text1_KeyDown(int&, int) {}
void Form4::StoreHighScoreName() {}

Form4& Form4_object() {
  static Form4 form;
  return form;
}

Form4& form4() {
  Form4_object().Load();
  return Form4_object();
}

}  // namespace qorv
