// Setting a level up on the play field, after the level's layout.
#pragma once

#include <cstdint>

namespace qorv {

// Lays out level 1 to 5 on the play field's bricks behind the loading panel; any other level
// number does nothing at all. `level` is not changed.
void LoadLevel(const std::int16_t& level);

}  // namespace qorv
