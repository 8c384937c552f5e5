// The game's windows, made and registered at start.
#include "app/windows.h"

#include "shell/windows.h"

namespace qorv {

// Made in this order, which is also the order the platform goes through the windows in.
void create_all_windows() {
  register_form(FormName::PlayField, play_field_object());
  register_form(FormName::MainMenu, main_menu_object());
  register_form(FormName::GameOverDialog, game_over_dialog_object());
  register_form(FormName::ScoreBoard, score_board_object());
  register_form(FormName::SkinsScreen, skins_screen_object());
  register_form(FormName::AboutBox, about_box_object());
  // The help window goes by no name among the others: only the menu opens it.
  help_window_object();
}

}  // namespace qorv
