// The pointer routines of the play field: confining the pointer to a window and freeing it
// (modClipCuror), putting it somewhere (modMoveCursor) and reading where it is (modCursorPosition).
#pragma once

#include <cstdint>

#include "platform/system.h"

namespace qorv {

class Form;

// modClipCuror
void ClipCursorToForm(Form& frm);
void ReleaseCursor(Form& frm);

// modMoveCursor: x and y in screen pixels.
void MoveCursor(std::int16_t x, std::int16_t y);

// modCursorPosition: reads the pointer into the module's points.
struct CursorPoint16 {
  std::int16_t x = 0;
  std::int16_t y = 0;
};
void ReadCursorPosition();
// The last position read, as 16-bit numbers.
const CursorPoint16& cursor_position();

}  // namespace qorv
