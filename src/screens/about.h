// The about box with its scrolling credits.
// (Skeleton: the window's controls and handlers are still to come.)
#pragma once

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class Form11 : public Form {
 public:
  Form11();

 protected:
  void create_controls() override;
};

}  // namespace qorv
