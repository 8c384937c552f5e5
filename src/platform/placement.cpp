// Placing framed windows on clipped monitors.
#include "platform/placement.h"

namespace qorv {

// Cuts monitors down to the screen and places a window by its outer rectangle, content plus frame,
// before stepping back in to the content.
std::vector<Rect> monitors_on_screen(const std::vector<Rect>& monitors, Rect screen) {
  std::vector<Rect> kept;
  for (const Rect& m : monitors) {
    const Rect on = intersect(m, screen);
    if (!on.empty()) kept.push_back(on);
  }
  return kept;
}

Rect place_framed(Rect content, FrameExtents frame, Rect area, bool centre) {
  const int outer_w = content.w + frame.left + frame.right, outer_h = content.h + frame.top + frame.bottom;
  const Rect outer = centre ? centred_in(area, outer_w, outer_h)
                            : kept_inside(area, content.x - frame.left, content.y - frame.top, outer_w, outer_h);
  // With a left frame of 4 and an outer x of 10, the content starts at 14.
  return {outer.x + frame.left, outer.y + frame.top, content.w, content.h};
}

}  // namespace qorv
