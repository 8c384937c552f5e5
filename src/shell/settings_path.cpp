// The settings path, built at each use as the game always has, in the folder chosen at start.
#include "shell/settings_path.h"

#include "platform/system.h"
#include "settings/schema.h"

namespace qorv {

std::string settings_path() { return SettingsFolder() + "/" + ini_schema::kFileName; }

}  // namespace qorv
