// The sound switch and its key in qorv.ini. Only a change by the player writes the key: a game
// that never had it turned off keeps the file byte for byte as a game without sound wrote it.
#include "game/sound_switch.h"

#include "platform/sound.h"
#include "settings/ini.h"
#include "settings/schema.h"
#include "shell/settings_path.h"

namespace qorv {

void load_sound_choice() { set_sound_on(ReadINI(ini_schema::kSettings, ini_schema::kSound, settings_path()) != "0"); }

void toggle_sound() {
  set_sound_on(!sound_on());
  WriteINI(ini_schema::kSettings, ini_schema::kSound, sound_on() ? "1" : "0", settings_path());
}

}  // namespace qorv
