// The player's own folder for the game's files, from SDL (on Linux ~/.local/share/Qorv2000/qorv2000/).
#pragma once

#include <string>

namespace qorv {

// Creates the folder if needed; "" with the reason in `why` when there is none (no home folder).
std::string sdl_per_user_folder(std::string& why);

}  // namespace qorv
