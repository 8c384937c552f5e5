// The high-score ranking: the place a finished game's score takes in the table of stored scores.
// Pure: the caller reads the table and keeps the outcome.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qorv {

// The stored scores of rank 1 to 10 as the settings file holds them; a missing one is empty.
using ScoreTable = std::array<std::string, 10>;

// A finished score written as text, as a 16-bit integer: rounded to nearest, ties to even, kept
// inside the range; text that is not a number counts as 0.
std::int16_t score_from_text(const std::string& text);

// The rank (1 to 10) that `score` enters at, the lower scores moving down: the first whose stored
// score it reaches, when it is above 0 and equals none of them. 0 when it enters nowhere. A stored
// score that is missing or is not a number counts as 0, so a hand-edited file cannot stop the
// ranking.
int rank_score(std::int16_t score, const ScoreTable& table);

// The rank (1 to 10) that holds `score` in the table now, 0 when none does: a place waiting for its
// name is found again there, wherever other games have moved it meanwhile. A positive score
// stands in one place at most.
int rank_holding(std::int16_t score, const ScoreTable& table);

}  // namespace qorv
