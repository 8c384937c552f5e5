// A window over the whole of the monitor that holds it: its content drawn afresh at the largest
// scale that fits, centred with black around, while the game goes on seeing the window it had
// (its place and size in twips, the pointer in that window's pixels). Only the backend's mapping
// to the screen's pixels changes; leaving puts the window back where it was.
#pragma once

#include "platform/rect.h"

namespace qorv {

class Backend;
class Form;

// Where a window's content stands over a monitor, and the scale it is drawn at.
struct FieldFit {
  double scale = 1.0;  // screen pixels to one of the game's own
  Rect content;        // screen pixels, centred on the monitor
  Rect monitor;        // the monitor it covers
};

// Scales are a whole number of these: a fraction that is exact in binary, so that the pixels of
// the content and of the pointer's mapping agree from one frame to the next.
inline constexpr double kFullScreenStep = 1.0 / 64.0;

// Content of `own_w` x `own_h` of the game's own pixels over `monitor`: the largest scale at
// which it fits both ways (a step below the exact ratio at most), never below 1 nor above the
// largest scale a window is drawn at; centred, and on a monitor smaller than the content at 1,
// starting at its top-left corner. An empty content or monitor gives scale 1 at the monitor's corner.
FieldFit fit_content(Rect monitor, int own_w, int own_h);

// A rectangle of a window's pixels at scale `from` as pixels at scale `to`, grown by a pixel each
// way so that it holds whatever the rounding of either scale put there.
Rect rescaled_area(Rect area, double from, double to);

// The fit of a window's content (menu bar and client area) over the monitor
// that holds the window's centre.
FieldFit fit_window(const Form& form, Backend& backend);

// One pixel at scale `from` as the pixel at scale `to` that holds its centre (the pointer).
int rescaled_point(int px, double from, double to);

// The game's side: asks the backend to put the window over its monitor or back into its window.
// A window not yet on the screen takes the choice when it is shown.
void set_full_screen(Form& form, bool on);
bool full_screen(const Form& form);

}  // namespace qorv
