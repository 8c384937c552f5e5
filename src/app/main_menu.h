// The main menu: the start screen and hub of the program.
// (Skeleton: the window's controls and handlers are still to come.)
#pragma once

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class Form2 : public Form {
 public:
  Form2();

 protected:
  void create_controls() override;
};

}  // namespace qorv
