// Where qorv.ini lives: beside the program.
#pragma once

#include <string>

namespace qorv {

// The settings file: the program's folder joined with "qorv.ini".
std::string settings_path();

}  // namespace qorv
