// What qorv-script shows of the screen's pixels, in the game's own: at a display scale a scenario
// prints and expects what it does at 1x.
#pragma once

#include <string>

namespace qorv::script {

// The game's own pixel that holds the middle of a screen pixel.
int own_screen_px(int px);
// A platform call as the script prints it: pixel places (the pointer's confinement, its moves) in
// the game's own pixels.
std::string in_own_px(const std::string& call);
// shots/menu.png at a scale of 2: shots/menu@2x.png.
std::string scaled_shot_name(const std::string& file);

}  // namespace qorv::script
