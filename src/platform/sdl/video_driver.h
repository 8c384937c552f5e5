// Which of SDL's video drivers the game runs on. On a Wayland desktop the game asks for X11
// (Xwayland): only there can it confine the pointer to the play field by screen position, move
// the pointer off the paddle, keep windows always on top and know where its windows stand.
// Native Wayland offers none of these to an application. QORV2000_VIDEODRIVER=wayland runs
// natively all the same.
#pragma once

#include <string>

namespace qorv {

// Before SDL_Init. Returns why the game cannot start where SDL's Wayland driver would crash (a
// Wayland display without a seat, and no X display to use instead); empty when it can.
std::string choose_video_driver();

}  // namespace qorv
