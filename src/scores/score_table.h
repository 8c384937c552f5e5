// The high-score table in qorv.ini as one typed module: the ranking of a finished game, the name
// given to its place, and Clear, each one change of the file under the settings lock, each
// telling what became of it. The table's rules live here and nowhere else; the settings layer
// below only knows files.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "scores/ranking.h"
#include "settings/ini.h"
#include "settings/schema.h"

namespace qorv {

// One column of the table, rank 1 first: the scores or the names.
using TableColumn = std::array<std::string, ini_schema::kRanks>;

// The writes that give `rank` of the table in `section` the value `value`, the entries from there
// down each moving one place lower (the last one drops out). `stored[k - 1]` is what rank k holds
// before the move. From the bottom up, ending with `rank` itself.
std::vector<IniEntry> insert_at_rank(const char* section, int rank, const std::string& value,
                                     const TableColumn& stored);

// A column as the file holds it now, read from rank 10 up to rank 1.
TableColumn read_column(const std::string& path, const char* section);

// Puts each rank's value into the label that stands for it in a window's hidden working copy.
void fill_working_copy(const TableColumn& column, const std::function<Label&(int rank)>& label);

// What became of a finished game's score.
struct Ranking {
  TableColumn before;      // the stored scores it was ranked against
  std::int16_t score = 0;  // the finished score as a number
  int place = 0;           // the place it earns, 0 for none
  IniWrite write;          // whether the score (and its place) reached the file, and why not
  // A place was earned but could not be made.
  bool place_lost() const { return place != 0 && !write; }
};

// Keeps `finished` (the score's text) as the last game's score and, when it earns a place, makes
// the place in one change: the scores from there down move one place lower, the names with them,
// and the table's default name waits at the new place for the player's. The place is known even
// when the file cannot be changed at all (its lock cannot be had), from the table as it stands.
Ranking record_score(const std::string& path, const std::string& finished);

// What became of a name given to a place.
enum class Naming {
  kStored,     // written beside its score
  kPlaceGone,  // another copy of the game has pushed the score out of the table meanwhile
  kFailed,     // the file could not be changed: see the write
};

struct NameOutcome {
  Naming naming = Naming::kFailed;
  IniWrite write;
};

// Writes `name` beside the score the last ranking placed, found again by its score wherever other
// copies of the game have moved it since. Without a place waiting (none was earned or kept),
// nothing is written and the place counts as gone.
NameOutcome name_place(const std::string& path, const std::string& name);

// The score whose place waits for its name, if one does.
std::optional<std::int16_t> score_waiting_for_name();

// Every rank's score back to "0" and every name back to "Empty", in one replace of the file.
IniWrite clear_table(const std::string& path);

// The players' words for a change that could not be made: the file and the system's reason.
std::string cannot_write(const std::string& path, const IniWrite& write);

}  // namespace qorv
