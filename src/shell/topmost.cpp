// Topmost windows through SetWindowPos, keeping place and size.
#include "shell/topmost.h"

#include "platform/system.h"

namespace qorv {

void SetTopmost(Form& frm) { SetWindowPos(frm, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

void ClearTopmost(Form& frm) { SetWindowPos(frm, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

}  // namespace qorv
