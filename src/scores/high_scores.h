// The high-score board: the ten places as framed lines on a borderless dark-blue window, with
// Clear (after a confirmation) and Exit back to the main menu.
#pragma once

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class ScoreBoard : public Form {
 public:
  ScoreBoard();

  // Front first.
  Shape outline{*this};
  Label title{*this};  // title
  Label place1{*this}, place2{*this}, place3{*this}, place4{*this}, place5{*this};
  Label place6{*this}, place7{*this}, place8{*this}, place9{*this}, place10{*this};
  Label clear_red{*this};    // Clear, red
  Label clear_green{*this};  // Clear, green
  Label exit_red{*this};     // Exit, red
  Label exit_green{*this};   // Exit, green
  Image bevel_area{*this};   // the area the bevelled frame surrounds
  // Working copy of the ten places; below the window.
  Label scores1{*this}, scores2{*this}, scores3{*this}, scores4{*this}, scores5{*this};
  Label scores6{*this}, scores7{*this}, scores8{*this}, scores9{*this}, scores10{*this};
  Label names1{*this}, names2{*this}, names3{*this}, names4{*this}, names5{*this};
  Label names6{*this}, names7{*this}, names8{*this}, names9{*this}, names10{*this};

  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void Form_MouseMove(int button, int shift, float x, float y) override;
  void clear_green_MouseMove(int button, int shift, float x, float y);
  void exit_green_MouseMove(int button, int shift, float x, float y);
  void bevel_area_MouseMove(int button, int shift, float x, float y);
  void place10_MouseMove(int button, int shift, float x, float y);
  void clear_Click();
  void exit_Click();

  // Rank 1 to 10.
  Label& place_line(int rank);
  Label& score_copy(int rank);
  Label& name_copy(int rank);

 protected:
  void create_controls() override;
};

// The high-score board object: score_board() loads it (hidden) when it is not loaded, as any reference to
// a window does; score_board_object() gives it as it is.
ScoreBoard& score_board_object();
ScoreBoard& score_board();

}  // namespace qorv
