// The high-score board.
// (Skeleton: the window's controls and handlers are still to come.)
#pragma once

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class Form6 : public Form {
 public:
  Form6();

 protected:
  void create_controls() override;
};

}  // namespace qorv
