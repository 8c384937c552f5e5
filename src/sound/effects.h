// The game's sound effects, made in code, offered to the platform as its sound provider.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sound.h"

namespace qorv::sound {

// One effect's samples, mono at kSoundRate, made afresh.
std::vector<std::int16_t> make_effect(Sound sound);

// One for the program's life; register it with set_sound_provider before the backend. Every
// effect is made on first use, from any thread.
SoundProvider& sound_provider();

}  // namespace qorv::sound
