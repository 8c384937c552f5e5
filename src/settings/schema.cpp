// The layout of qorv.ini and its first values.
#include "settings/schema.h"

namespace qorv {

namespace ini_schema {

// Lists a first run's entries section by section, with rank_key giving a rank's score and its name
// the same key.
std::string rank_key(int rank) { return "Score" + std::to_string(rank); }

}  // namespace ini_schema

using namespace ini_schema;

std::vector<IniEntry> first_run_defaults() {
  std::vector<IniEntry> defaults;
  // Ranks count from 1 up to and including kRanks, so the keys run Score1 to Score10.
  for (int rank = 1; rank <= kRanks; ++rank) defaults.push_back({kScores, rank_key(rank), kEmptyScore});
  for (int rank = 1; rank <= kRanks; ++rank) defaults.push_back({kNames, rank_key(rank), kEmptyName});
  defaults.push_back({kSkins, kBall, kDefaultBall});
  defaults.push_back({kSkins, kPaddle, kDefaultPaddle});
  defaults.push_back({kSettings, kBallspeed, kDefaultBallspeed});
  return defaults;
}

}  // namespace qorv
