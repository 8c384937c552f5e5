// Telling the player when a change of the high scores cannot be made (a score, its name, Clear): a
// message box in the game's words naming the file and the system's reason, and the same on
// standard error.
#pragma once

#include <cstdint>
#include <string>

#include "settings/ini.h"

namespace qorv {

class Form;

// The finished `score` would have taken `place`, but the table could not be written.
void tell_score_not_kept(Form* owner, std::int16_t score, int place, const std::string& path, const IniWrite& write);
// The score has its place, but the name could not be written beside it.
void tell_name_not_kept(Form* owner, const std::string& path, const IniWrite& write);
// The score's place was taken from it by another copy of the game before the name came.
void tell_place_gone(Form* owner, std::int16_t score);
// Clear on the board could not reset the table.
void tell_not_cleared(Form* owner, const std::string& path, const IniWrite& write);

}  // namespace qorv
