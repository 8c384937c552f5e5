// Telling a player in one line why no window can be opened, before SDL tries every driver it
// knows and prints the noise of each.
#pragma once

#include <string>

namespace qorv {

// "" when a display is named in the environment (or SDL's driver was chosen by hand); else the
// line to print. Names an X11 driver for SDL when only an X display is named, so that SDL tries
// no other window system.
std::string check_display_environment();

// The line to print when the display named in the environment did not answer.
std::string display_failure(const std::string& sdl_error);

}  // namespace qorv
