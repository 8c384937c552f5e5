// Where qorv.ini lives: beside the program, or in the player's own folder for a read-only install.
#pragma once

#include <string>

namespace qorv {

// The settings file: the settings folder (platform/system.h) joined with "qorv.ini".
std::string settings_path();

}  // namespace qorv
