// The bevelled frame: grey rings drawn on a window around one of its controls, so that the
// control looks set into a raised or sunken frame.
#pragma once

#include <cstdint>

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

// Draws the frame on `canvas` around `control`, in the canvas's drawing units, and takes the
// control's own border away. `style` 0 to 4 picks the greys (above 4 counts as 3); a non-zero
// `solid` fills the whole band, otherwise only its outermost ring and the inner outline appear.
// Never fails: whatever cannot be done is skipped.
void DrawBevel(Form& canvas, Control& control, std::int16_t thickness, std::int32_t style = 0, std::int32_t solid = 0);

}  // namespace qorv
