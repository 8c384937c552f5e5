// Where a real window goes on a screen split into monitors: with the frame the window manager
// really adds (which the game learns only once the window is on the screen), and with monitor
// lists that do not match the screen (a monitor split off a larger mode that was left, one far
// larger than the screen).
#pragma once

#include <vector>

#include "platform/rect.h"

namespace qorv {

// The frame around a window's content, in screen pixels on each side.
struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

// The monitors as far as they lie on the screen; those that do not lie on it at all are left out.
std::vector<Rect> monitors_on_screen(const std::vector<Rect>& monitors, Rect screen);

// Where a window's content of `content`'s size goes (screen pixels) so that the window with its
// frame stands in `area`: centred there when `centre`, otherwise moved from `content`'s place as
// little as it takes to lie wholly inside. Along an axis in which the framed window is larger than
// the area, its frame starts at the area's edge.
Rect place_framed(Rect content, FrameExtents frame, Rect area, bool centre);

}  // namespace qorv
