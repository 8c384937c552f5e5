// Which of SDL's video drivers the game runs on: X11 always, through Xwayland on a Wayland
// desktop, also when SDL_VIDEODRIVER or QORV2000_VIDEODRIVER asks for wayland. Only X11 lets the
// game hold the pointer on the play field by screen position, move the pointer off the paddle,
// keep windows always on top and know where its windows stand; and SDL 2.26's Wayland driver was
// not sound under the game (windows left undrawn, a crash in the frame decorations' plugin, a
// busy loop that ignored SIGTERM once the compositor was gone).
#pragma once

#include <string>

namespace qorv {

// Before SDL_Init. Returns why the game cannot start (a Wayland display and no X display that
// answers); empty when it can.
std::string choose_video_driver();

}  // namespace qorv
