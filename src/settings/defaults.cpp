// The first run's settings.
#include "settings/defaults.h"

#include <string>

namespace qorv {

std::vector<IniEntry> first_run_defaults() {
  std::vector<IniEntry> defaults;
  // Both loops build the same keys, Score1 to Score10, so only the section tells a score from the
  // name that goes with it.
  for (int rank = 1; rank <= 10; ++rank) defaults.push_back({"Scores", "Score" + std::to_string(rank), "0"});
  for (int rank = 1; rank <= 10; ++rank) defaults.push_back({"Names", "Score" + std::to_string(rank), "Empty"});
  // A ball is stored as the Left of its frame on the skins screen, so "1200" is ball 1.
  defaults.push_back({"Skins", "Ball", "1200"});
  defaults.push_back({"Skins", "Paddle", "Paddle1"});
  defaults.push_back({"Settings", "Ballspeed", "20"});
  return defaults;
}

}  // namespace qorv
