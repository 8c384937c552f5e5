// The settings path, built at each use as the game always has.
#include "app/settings_path.h"

#include "platform/system.h"

namespace qorv {

std::string settings_path() { return path_in_program_folder("qorv.ini"); }

}  // namespace qorv
