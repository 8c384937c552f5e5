// The main menu: the start screen and hub of the program, with the brick wall, the directions,
// the ball-speed bar and the four entries that lead to every other screen.
#pragma once

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class Form2 : public Form {
 public:
  Form2();

  // The client area in twips, menu bar not included; with the menu bar and the frame the menu is
  // the game's largest window.
  static constexpr float kClientWidth = 8805, kClientHeight = 5760;

  // The red halves of the hover pairs stand in front: each is shown over its green half.
  Label Label9{*this}, Label11{*this}, Label15{*this}, Label10{*this};
  Label Label6{*this}, Label7{*this}, Label14{*this}, Label8{*this};
  // The title wall: indexes 0 to 30, 50 and 51 exist; 31 to 49 are never registered.
  ControlArray<PictureBox, 52> block{*this};
  PictureBox paddle{*this};
  Label Label5{*this}, Label2{*this};
  Label Label1{*this}, Label4{*this}, Label12{*this}, Label16{*this};
  ScrollBar HScroll1{*this};
  Label Label3{*this};
  MenuItem File{*this}, sound{*this}, exit{*this}, help{*this}, helpwithqorv{*this}, about{*this};

  // The start-up: also run directly on a loaded menu by the board and the game-over dialog.
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void Form_MouseMove(int button, int shift, float x, float y) override;
  void Form_KeyDown(int& keycode, int shift) override;

  void UpdatePointsPerBrick();
  void HScroll1_Change();
  void HScroll1_Scroll();

 protected:
  void create_controls() override;

 private:
  void create_wall();
  void create_labels();
  void create_entries();
  // Shows the red half of one entry (or none: nullptr) and the green half of all others.
  void light_entry(const Label* green);
  void speed_changed();

  void Label9_Click();
  void Label11_Click();
  void Label15_Click();
  void Label10_Click();
  void exit_Click();
  void about_Click();
  void sound_Click();
  void helpwithqorv_Click();
};

// The main menu object: form2() loads it (hidden) when it is not loaded, as any reference to a
// window does; Form2_object() gives it as it is.
Form2& Form2_object();
Form2& form2();

}  // namespace qorv
