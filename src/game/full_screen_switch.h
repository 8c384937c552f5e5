// The play field over the whole monitor or in its window: F11 and Alt+Enter turn it over, and
// the choice is kept in qorv.ini for the next game. A change beyond the original's rules.
#pragma once

namespace qorv {

class Form;

// F11, or Enter with Alt held (and nothing else).
bool is_full_screen_key(int keycode, int shift);
// Puts the field as the player last left it: full screen only when the file says "1".
void take_full_screen_choice(Form& field);
// Turns the field over between its window and the whole monitor, and keeps the choice.
void toggle_full_screen(Form& field);

}  // namespace qorv
