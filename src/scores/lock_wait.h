// How the game waits while another copy of it holds the settings lock: never with its windows
// frozen. A change of the high scores keeps the windows served for a short while, then asks the
// player whether to wait again or give the change up; a quiet change (ball speed, skins) gives up
// at once, as its failure is silent anyway.
#pragma once

#include <chrono>

#include "settings/settings_lock.h"

namespace qorv {

// How long a change of the high scores waits before the player is asked: two seconds, or the
// milliseconds QORV_LOCK_PATIENCE_MS gives (tests make it short).
std::chrono::milliseconds table_lock_patience();

// The game's answer while the lock is busy (settings::BusyHandler).
settings::BusyAnswer wait_for_lock(settings::LockWait kind, std::chrono::milliseconds waited);

// Makes wait_for_lock the program's busy handler.
void install_lock_wait();

}  // namespace qorv
