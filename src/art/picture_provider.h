// The game's own pictures, offered to the platform under their names.
#pragma once

#include "platform/pictures.h"

namespace qorv::art {

// One for the program's life; register it with set_picture_provider before windows are made.
PictureProvider& picture_provider();

}  // namespace qorv::art
