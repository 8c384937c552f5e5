// The game-over dialog with name entry.
// (Skeleton: the window's controls and handlers are still to come.)
#pragma once

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class Form4 : public Form {
 public:
  Form4();

 protected:
  void create_controls() override;
};

}  // namespace qorv
