// The tests of the whole screen flow have every window of the game.
#include "app/windows.h"
#include "support/headless_game.h"

namespace qorv {

void make_test_windows() { create_all_windows(); }

}  // namespace qorv
