// A place in the high-score table waiting for its name. Between the ranking (scores moved down)
// and the confirmed name (names moved down) the table is half moved; if the program is ended from
// outside in that time, the move is finished with the table's default name at the new place, so
// every name below it stays beside its own score.
#pragma once

#include <string>

namespace qorv {

// The ranking has moved the scores down from `rank` in the settings file at `path`.
void pending_name_opened(const std::string& path, int rank);
// The name has been stored: nothing is left to finish.
void pending_name_closed();
// Finishes a pending move with the default name; does nothing when none is pending. Runs by
// itself when the program ends by exit() (a signal, the display going away).
void finish_pending_name();

}  // namespace qorv
