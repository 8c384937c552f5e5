// The skins screen: paddle and ball pictures.
// (Skeleton: the window's controls and handlers are still to come.)
#pragma once

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class Form10 : public Form {
 public:
  Form10();

 protected:
  void create_controls() override;
};

}  // namespace qorv
