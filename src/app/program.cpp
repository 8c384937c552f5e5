// Program start: every window object exists from the start; the main menu comes up first.
#include "app/program.h"

#include "app/main_menu.h"
#include "app/windows.h"
#include "game/sound_switch.h"
#include "scores/lock_wait.h"

namespace qorv {

void start_program() {
  // No wait for another copy's lock ever freezes the windows.
  install_lock_wait();
  create_all_windows();
  // Before the menu comes up: it shows the choice in its File menu.
  load_sound_choice();
  main_menu().Show();
}

}  // namespace qorv
