// The high-score board: the ten places as framed lines on a borderless dark-blue window, with
// Clear (after a confirmation) and Exit back to the main menu.
#pragma once

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class Form6 : public Form {
 public:
  Form6();

  // Front first.
  Shape Shape1{*this};
  Label Label1{*this};  // title
  Label level1{*this}, level2{*this}, level3{*this}, level4{*this}, level5{*this};
  Label level6{*this}, level7{*this}, level8{*this}, level9{*this}, level10{*this};
  Label Label11{*this};  // Clear, red
  Label Label7{*this};   // Clear, green
  Label Label10{*this};  // Exit, red
  Label Label8{*this};   // Exit, green
  Image Image1{*this};   // the area the bevelled frame surrounds
  // Working copy of the ten places; below the window.
  Label scores1{*this}, scores2{*this}, scores3{*this}, scores4{*this}, scores5{*this};
  Label scores6{*this}, scores7{*this}, scores8{*this}, scores9{*this}, scores10{*this};
  Label names1{*this}, names2{*this}, names3{*this}, names4{*this}, names5{*this};
  Label names6{*this}, names7{*this}, names8{*this}, names9{*this}, names10{*this};

  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void Form_MouseMove(int button, int shift, float x, float y) override;
  void Label7_MouseMove(int button, int shift, float x, float y);
  void Label8_MouseMove(int button, int shift, float x, float y);
  void Image1_MouseMove(int button, int shift, float x, float y);
  void level10_MouseMove(int button, int shift, float x, float y);
  void Label11_Click();
  void Label10_Click();

  // Rank 1 to 10.
  Label& level(int rank);
  Label& score_copy(int rank);
  Label& name_copy(int rank);

 protected:
  void create_controls() override;
};

// The high-score board object: form6() loads it (hidden) when it is not loaded, as any reference to
// a window does; Form6_object() gives it as it is.
Form6& Form6_object();
Form6& form6();

}  // namespace qorv
