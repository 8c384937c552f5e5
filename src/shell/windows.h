// The game's windows by their names, for a window that must reach one that stands above it (the
// play field showing the main menu again, a dialog going back to the menu). The program registers
// every window at start, in the order it makes them; each window's own header gives its typed
// accessors (play_field() and play_field_object(), ...) to the windows above it.
#pragma once

#include "platform/form.h"

namespace qorv {

enum class FormName { PlayField, MainMenu, GameOverDialog, ScoreBoard, SkinsScreen, AboutBox };

// Makes `form` the window known as `name`; a later registration of the same name replaces it.
void register_form(FormName name, Form& form);

// The window registered as `name`, without loading it (for closing, and for looking without side
// effects). Throws std::logic_error for a name nobody registered.
Form& form_object(FormName name);

// The window registered as `name`, loaded (hidden) when it is not: any reference to a window does
// that.
Form& form(FormName name);

// The one object of a window class, made at its first reference and kept until the program ends.
template <typename Window>
Window& the_window() {
  static Window window;
  return window;
}

// The same object, loaded (hidden) when it is not.
template <typename Window>
Window& loaded_window() {
  Window& window = the_window<Window>();
  window.Load();
  return window;
}

}  // namespace qorv
