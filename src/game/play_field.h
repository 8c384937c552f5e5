// The play field: the game's window.
// (Skeleton: the window's controls and handlers are still to come.)
#pragma once

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class Form1 : public Form {
 public:
  Form1();

 protected:
  void create_controls() override;
};

}  // namespace qorv
