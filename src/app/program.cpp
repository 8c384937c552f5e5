// Program start: every window object exists from the start; the main menu comes up first.
#include "app/program.h"

#include "app/main_menu.h"
#include "app/windows.h"

namespace qorv {

void start_program() {
  create_all_windows();
  form2().Show();
}

}  // namespace qorv
