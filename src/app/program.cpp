// Program start: the first window the player sees.
#include "app/program.h"

#include "app/demo_form.h"

namespace qorv {

void start_program() { demo_form().Show(); }

void finish_program() {}

}  // namespace qorv
