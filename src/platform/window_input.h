// What input from the window system means before the game sees it: a window that waits for
// another takes no clicks or keys, the menu bar and its menus take theirs (clicks, Alt with an
// access key, an open menu's letters and Escape), and the rest goes on as the game's events.
// Both backends and the scenario runner's player-like input go through here.
#pragma once

#include "platform/app.h"

namespace qorv {

class Form;

// The window that takes a click or the keyboard meant for `form`: the message box while one is
// up, the window a disabled owner is waiting for; nullptr when `form` takes them itself.
Form* blocking_window(Form& form);

// The pointer over a window's content, in pixels from its top left corner (a menu bar, where the
// window has one, is the top rows). `kind` is MouseMove, MouseDown or MouseUp; `button` the
// button pressed or released (a move: the buttons held); `shift` the Shift, Ctrl, Alt bits.
void pointer_input(Form& form, InputEvent::Kind kind, int x_px, int y_px, int button, int clicks, int shift);

// A key pressed over a window (a key code as the game knows them, 0 for a key it does not).
void key_input(Form& form, int keycode, int shift);
// The same key let go. It always reaches the window, menus or not, so that a window never
// believes a key still held.
void key_release(Form& form, int keycode, int shift);

}  // namespace qorv
