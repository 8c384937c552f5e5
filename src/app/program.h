// Start of the program: every window object is created once, then the main menu is loaded and
// shown.
#pragma once

namespace qorv {

void start_program();

}  // namespace qorv
