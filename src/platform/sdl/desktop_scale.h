// What the desktop says of the display scale, asked once at start after SDL has opened the display
// and before the first window: the X resource Xft.dpi and GDK_SCALE; and the part of a monitor the
// desktop leaves to windows. platform/scale_choice.h makes the choice.
//
// The game runs on X11 alone (through Xwayland on a Wayland desktop), where the scale is X's to tell.
#pragma once

#include <optional>

#include "platform/rect.h"
#include "platform/scale_choice.h"

namespace qorv {

// The scale asked by the player (`option`, --scale), else by QORV2000_SCALE, else by the desktop;
// the desktop is asked only when the player has not said.
ScaleChoice choose_desktop_scale(std::optional<double> option);

// The part of `monitor` (screen pixels) that the desktop leaves to windows: the monitor without
// its panels and docks, as the window manager tells them (_NET_WORKAREA on X11). The whole
// monitor where nothing is known.
Rect work_area(const Rect& monitor);

}  // namespace qorv
