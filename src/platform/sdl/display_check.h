// Telling a player in one line why no window can be opened, before SDL tries every driver it
// knows and prints the noise of each.
#pragma once

#include <string>

namespace qorv {

// "" when a display is named in the environment (or SDL's driver was chosen by hand); else the
// line to print.
std::string check_display_environment();

// Only an X display is named, and SDL's driver was not chosen by hand: SDL should then try no
// other window system (which could only fail, noisily).
bool only_x_display_named();

// The line to print when the display named in the environment did not answer.
std::string display_failure(const std::string& sdl_error);

}  // namespace qorv
