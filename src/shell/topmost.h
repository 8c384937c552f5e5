// Topmost windows: a window joins or leaves the windows that stay in front of all others.
#pragma once

namespace qorv {

class Form;

void SetTopmost(Form& frm);
void ClearTopmost(Form& frm);

}  // namespace qorv
