// The main menu: the start screen and hub of the program, with the brick wall, the directions,
// the ball-speed bar and the four entries that lead to every other screen.
#pragma once

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class MainMenu : public Form {
 public:
  MainMenu();

  // The client area in twips, menu bar not included; with the menu bar and the frame the menu is
  // the game's largest window.
  static constexpr float kClientWidth = 8805, kClientHeight = 5760;

  // The red halves of the hover pairs stand in front: each is shown over its green half.
  Label new_game_red{*this}, high_scores_red{*this}, skins_red{*this}, exit_red{*this};
  Label new_game_green{*this}, high_scores_green{*this}, skins_green{*this}, exit_green{*this};
  // The title wall: indexes 0 to 30, 50 and 51 exist; 31 to 49 are never registered.
  ControlArray<PictureBox, 52> wall{*this};
  PictureBox paddle{*this};
  Label directions_heading{*this}, directions{*this};
  Label speed_heading{*this}, speed_figure{*this}, speed_unit{*this}, points_per_brick_note{*this};
  ScrollBar speed_bar{*this};
  Label speed_advice{*this};
  MenuItem file_menu{*this}, sound_item{*this}, exit_item{*this}, help_menu{*this}, help_item{*this}, about_item{*this};

  // The start-up: also run directly on a loaded menu by the board and the game-over dialog.
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void Form_MouseMove(int button, int shift, float x, float y) override;
  void Form_KeyDown(int& keycode, int shift) override;

  void UpdatePointsPerBrick();
  void speed_bar_Change();
  void speed_bar_Scroll();

 protected:
  void create_controls() override;

 private:
  void create_wall();
  void create_labels();
  void create_entries();
  // Shows the red half of one entry (or none: nullptr) and the green half of all others.
  void light_entry(const Label* green);
  void speed_changed();

  void new_game_Click();
  void high_scores_Click();
  void skins_Click();
  void exit_game_Click();
  void exit_item_Click();
  void about_item_Click();
  void sound_item_Click();
  void help_item_Click();
};

// The main menu object: main_menu() loads it (hidden) when it is not loaded, as any reference to a
// window does; main_menu_object() gives it as it is.
MainMenu& main_menu_object();
MainMenu& main_menu();

}  // namespace qorv
