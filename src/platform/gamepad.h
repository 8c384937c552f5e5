// A gamepad plays as the keyboard does: its buttons are keys to the game's windows, so that each
// window answers them as it answers the keys (B closes what Escape closes), and its left stick
// is a steering of its own, whose tilt sets the speed.
#pragma once

#include <optional>
#include <string>

namespace qorv {

enum class PadButton { Left, Right, A, B, Start };

// The key each button plays as: the d-pad's Left and Right, Space for the south button (A), P for
// Start and Escape for the east button (B).
int pad_button_key(PadButton button);

// A button by its name (left, right, a, b, start, in any letter case), for scripts.
std::optional<PadButton> pad_button_named(const std::string& name);

}  // namespace qorv
