// Every window of the game, for the program's start and for whatever drives the whole game (the
// scenario runner, the tests of the screen flow): each window's header gives its accessors
// (main_menu() and main_menu_object(), ...).
#pragma once

#include "app/main_menu.h"
#include "game/play_field.h"
#include "scores/game_over.h"
#include "scores/high_scores.h"
#include "screens/about.h"
#include "screens/help.h"
#include "screens/skins.h"

namespace qorv {

// Creates every window object once and registers it under its name, so that each can be found by
// name, also from the windows below it, before it is loaded.
void create_all_windows();

}  // namespace qorv
