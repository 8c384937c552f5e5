// The game-over dialog: the final score on a bevelled plate, New Game! and Exit Game, or, when the
// score has earned a place, the name box and Continue that store the name and open the board.
#pragma once

#include <cstdint>

#include "platform/control.h"
#include "platform/form.h"
#include "platform/text_box.h"

namespace qorv {

class GameOverDialog : public Form {
 public:
  GameOverDialog();

  // Front first.
  Label heading{*this};       // heading: "Game Over!" or "New High Score!"
  Label score_plate{*this};   // score plate
  Label name_caption{*this};  // "Name:"
  TextBox name_box{*this};
  Label new_game_red{*this};    // New Game!, red
  Label new_game_green{*this};  // New Game!, green
  Label exit_red{*this};        // Exit Game, red
  Label exit_green{*this};      // Exit Game, green
  Label continue_red{*this};    // Continue, red
  Label continue_green{*this};  // Continue, green
  // Working copy of the ten names while a name is inserted; below the visible area.
  Label scores1{*this}, scores2{*this}, scores3{*this}, scores4{*this}, scores5{*this};
  Label scores6{*this}, scores7{*this}, scores8{*this}, scores9{*this}, scores10{*this};

  void Form_Load() override;
  void Form_MouseMove(int button, int shift, float x, float y) override;
  void new_game_green_MouseMove(int button, int shift, float x, float y);
  void exit_green_MouseMove(int button, int shift, float x, float y);
  void continue_green_MouseMove(int button, int shift, float x, float y);
  void new_game_Click();
  void exit_game_Click();
  void continue_Click();
  void name_box_KeyDown(int& keycode, int shift);
  void StoreHighScoreName();

  // The working-copy label of rank 1 to 10.
  Label& working_copy(int rank);

 protected:
  void create_controls() override;
};

// The game-over dialog object: game_over_dialog() loads it (hidden) when it is not loaded, as any reference to
// a window does; game_over_dialog_object() gives it as it is.
GameOverDialog& game_over_dialog_object();
GameOverDialog& game_over_dialog();

// "Score: " and the score on the dialog's score plate.
void ShowGameOverScore(std::int16_t score);

}  // namespace qorv
