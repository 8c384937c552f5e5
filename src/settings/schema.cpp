// The layout of qorv.ini and its first values.
#include "settings/schema.h"

namespace qorv {

namespace ini_schema {

std::string rank_key(int rank) { return "Score" + std::to_string(rank); }

std::vector<IniEntry> insert_at_rank(const char* section, int rank, const std::string& value,
                                     const std::function<std::string(int)>& stored) {
  std::vector<IniEntry> writes;
  for (int k = kRanks; k >= rank + 1; --k) writes.push_back({section, rank_key(k), stored(k - 1)});
  writes.push_back({section, rank_key(rank), value});
  return writes;
}

}  // namespace ini_schema

using namespace ini_schema;

std::vector<IniEntry> first_run_defaults() {
  std::vector<IniEntry> defaults;
  for (int rank = 1; rank <= kRanks; ++rank) defaults.push_back({kScores, rank_key(rank), kEmptyScore});
  for (int rank = 1; rank <= kRanks; ++rank) defaults.push_back({kNames, rank_key(rank), kEmptyName});
  defaults.push_back({kSkins, kBall, kDefaultBall});
  defaults.push_back({kSkins, kPaddle, kDefaultPaddle});
  defaults.push_back({kSettings, kBallspeed, kDefaultBallspeed});
  return defaults;
}

IniWrite clear_score_table(const std::string& path) {
  std::vector<IniEntry> writes;
  for (int rank = 1; rank <= kRanks; ++rank) writes.push_back({kScores, rank_key(rank), kEmptyScore});
  for (int rank = 1; rank <= kRanks; ++rank) writes.push_back({kNames, rank_key(rank), kEmptyName});
  return write_ini_entries(writes, path);
}

}  // namespace qorv
