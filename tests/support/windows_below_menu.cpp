// The tests of the play field and the windows below it have those windows, registered in the
// program's order, and a blank window in the main menu's place: what they show of the menu is only
// that it is shown, hidden or enabled again.
#include "game/play_field.h"
#include "scores/game_over.h"
#include "scores/high_scores.h"
#include "screens/about.h"
#include "screens/skins.h"
#include "shell/windows.h"
#include "support/headless_game.h"

namespace qorv {
namespace {

class MenuStandIn : public Form {
 public:
  MenuStandIn() : Form("Form2") {}

 protected:
  void create_controls() override {}
};

}  // namespace

void make_test_windows() {
  register_form(FormName::PlayField, play_field_object());
  register_form(FormName::MainMenu, the_window<MenuStandIn>());
  register_form(FormName::GameOverDialog, game_over_dialog_object());
  register_form(FormName::ScoreBoard, score_board_object());
  register_form(FormName::SkinsScreen, skins_screen_object());
  register_form(FormName::AboutBox, about_box_object());
}

}  // namespace qorv
