// The game's windows, made and registered at start.
#include "app/windows.h"

#include "shell/windows.h"

namespace qorv {

// Made in this order, which is also the order the platform goes through the windows in.
void create_all_windows() {
  register_form(FormName::Form1, Form1_object());
  register_form(FormName::Form2, Form2_object());
  register_form(FormName::Form4, Form4_object());
  register_form(FormName::Form6, Form6_object());
  register_form(FormName::Form10, Form10_object());
  register_form(FormName::Form11, Form11_object());
  // The help window goes by no name among the others: only the menu opens it.
  Form12_object();
}

}  // namespace qorv
