// Module2: setting a level up on the play field, and the final score line of the game-over dialog.
#pragma once

#include <cstdint>

namespace qorv {

// Lays out level 1 to 5 on the play field's bricks behind the loading panel; any other level
// number does nothing at all. `level` is not changed.
void LoadLevel(const std::int16_t& level);

// "Score: " and the score on the game-over dialog's score plate.
void ShowGameOverScore(std::int16_t score);

}  // namespace qorv
