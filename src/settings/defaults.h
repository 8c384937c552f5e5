// The settings a first run starts from: the empty high-score table, the first skins and the
// middle ball speed.
#pragma once

#include <vector>

#include "settings/ini.h"

namespace qorv {

// In the order the file lays them out: ten scores of "0", ten names "Empty", ball "1200", paddle
// "Paddle1", ball speed "20".
std::vector<IniEntry> first_run_defaults();

}  // namespace qorv
