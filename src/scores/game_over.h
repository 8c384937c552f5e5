// The game-over dialog: the final score on a bevelled plate, New Game! and Exit Game, or, when the
// score has earned a place, the name box and Continue that store the name and open the board.
#pragma once

#include <cstdint>

#include "platform/control.h"
#include "platform/form.h"
#include "platform/text_box.h"

namespace qorv {

class Form4 : public Form {
 public:
  Form4();

  // Front first.
  Label Label1{*this};  // heading: "Game Over!" or "New High Score!"
  Label Label7{*this};  // score plate
  Label Label5{*this};  // "Name:"
  TextBox Text1{*this};
  Label Label9{*this};  // New Game!, red
  Label Label6{*this};  // New Game!, green
  Label Label4{*this};  // Exit Game, red
  Label Label3{*this};  // Exit Game, green
  Label Label8{*this};  // Continue, red
  Label Label2{*this};  // Continue, green
  // Working copy of the ten names while a name is inserted; below the visible area.
  Label scores1{*this}, scores2{*this}, scores3{*this}, scores4{*this}, scores5{*this};
  Label scores6{*this}, scores7{*this}, scores8{*this}, scores9{*this}, scores10{*this};

  void Form_Load() override;
  void Form_MouseMove(int button, int shift, float x, float y) override;
  void Label6_MouseMove(int button, int shift, float x, float y);
  void Label3_MouseMove(int button, int shift, float x, float y);
  void Label2_MouseMove(int button, int shift, float x, float y);
  void Label9_Click();
  void Label4_Click();
  void Label8_Click();
  void Text1_KeyDown(int& keycode, int shift);
  void StoreHighScoreName();

  // The working-copy label of rank 1 to 10.
  Label& working_copy(int rank);

 protected:
  void create_controls() override;
};

// The game-over dialog object: form4() loads it (hidden) when it is not loaded, as any reference to
// a window does; Form4_object() gives it as it is.
Form4& Form4_object();
Form4& form4();

// "Score: " and the score on the dialog's score plate.
void ShowGameOverScore(std::int16_t score);

}  // namespace qorv
