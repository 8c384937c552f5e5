// The game's windows by their names: one object a window, made at its first reference and kept
// until the program ends; formN() loads its window as well.
#include "app/windows.h"

#include "app/main_menu.h"
#include "game/play_field.h"
#include "scores/game_over.h"
#include "scores/high_scores.h"
#include "screens/about.h"
#include "screens/skins.h"

namespace qorv {
namespace {

template <typename Window>
Window& the_window() {
  static Window window;
  return window;
}

// Any reference to a window loads it, hidden, when it is not loaded.
template <typename Window>
Window& loaded_window() {
  Window& window = the_window<Window>();
  window.Load();
  return window;
}

}  // namespace

Form1& Form1_object() { return the_window<Form1>(); }
Form2& Form2_object() { return the_window<Form2>(); }
Form4& Form4_object() { return the_window<Form4>(); }
Form6& Form6_object() { return the_window<Form6>(); }
Form10& Form10_object() { return the_window<Form10>(); }
Form11& Form11_object() { return the_window<Form11>(); }

Form1& form1() { return loaded_window<Form1>(); }
Form2& form2() { return loaded_window<Form2>(); }
Form4& form4() { return loaded_window<Form4>(); }
Form6& form6() { return loaded_window<Form6>(); }
Form10& form10() { return loaded_window<Form10>(); }
Form11& form11() { return loaded_window<Form11>(); }

// Made in this order, which is also the order the platform goes through the windows in.
void create_all_windows() {
  Form1_object();
  Form2_object();
  Form4_object();
  Form6_object();
  Form10_object();
  Form11_object();
}

}  // namespace qorv
