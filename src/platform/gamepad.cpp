// The gamepad's buttons as keys.
#include "platform/gamepad.h"

#include <cctype>

#include "platform/control.h"

namespace qorv {

// Ties pad buttons to key codes and script names to buttons. A value outside the enum gives key 0,
// and an unknown name gives nullopt.
int pad_button_key(PadButton button) {
  switch (button) {
    case PadButton::Left: return kKeyLeft;
    case PadButton::Right: return kKeyRight;
    case PadButton::A: return kKeySpace;
    case PadButton::B: return kKeyEscape;
    case PadButton::Start: return 'P';
  }
  return 0;
}

std::optional<PadButton> pad_button_named(const std::string& name) {
  std::string lower;
  // tolower is undefined for negative values other than EOF, so a signed char is made unsigned
  // first.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "left") return PadButton::Left;
  if (lower == "right") return PadButton::Right;
  if (lower == "a") return PadButton::A;
  if (lower == "b") return PadButton::B;
  if (lower == "start") return PadButton::Start;
  return std::nullopt;
}

}  // namespace qorv
