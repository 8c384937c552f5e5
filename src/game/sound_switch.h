// The player's sound switch, kept in qorv.ini: the File menu's "Sound" and the key M on the main
// menu and the play field turn it over.
#pragma once

namespace qorv {

// The key that turns sound on and off (M), where no text is typed.
inline constexpr int kKeySoundSwitch = 'M';

// Takes the stored choice: off only when the file says "0".
void load_sound_choice();
// Turns sound off when it is on and on when it is off, and keeps the choice.
void toggle_sound();

}  // namespace qorv
