// A small window of labels, a scroll bar, a text box, a picture and a menu, shown until the
// game's own windows land; it exercises every kind of control on both backends.
#pragma once

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class DemoForm : public Form {
 public:
  DemoForm();
  Label Label1{*this}, Label2{*this}, Label3{*this};
  ScrollBar HScroll1{*this};
  TextBox Text1{*this};
  PictureBox Picture1{*this};
  Image Image1{*this};
  Shape Shape1{*this};
  Timer Timer1{*this};
  MenuItem File{*this}, exit{*this}, help{*this}, about{*this};
  int clicks = 0;

  void Form_Load() override;
  void Form_KeyDown(int& keycode, int shift) override;

 protected:
  void create_controls() override;
};

DemoForm& demo_form();

}  // namespace qorv
