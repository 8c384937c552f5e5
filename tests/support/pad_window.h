// A window that writes down what a gamepad gave it, as the keys and stick a window hears.
#pragma once

#include <string>

#include "platform/form.h"

namespace qorv {

class PadWindow : public Form {
 public:
  PadWindow() : Form("PadWindow") {}
  void Form_KeyDown(int& keycode, int) override { log += "down" + std::to_string(keycode) + ";"; }
  void Form_KeyUp(int& keycode, int) override { log += "up" + std::to_string(keycode) + ";"; }
  void Form_PadStick(double tilt) override { log += "stick" + std::to_string(tilt).substr(0, 4) + ";"; }
  void Form_PadLost() override { log += "lost;"; }
  std::string log;

 protected:
  void create_controls() override {
    KeyPreview = true;
    set_client_size(3000, 3000);
  }
};

}  // namespace qorv
