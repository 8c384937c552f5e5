// The full-screen switch and its key in qorv.ini. Only a change by the player writes the key: a
// game that never left its window keeps the file byte for byte as before there was a choice.
#include "game/full_screen_switch.h"

#include "platform/control.h"
#include "platform/full_screen.h"
#include "settings/ini.h"
#include "settings/schema.h"
#include "shell/settings_path.h"

namespace qorv {

bool is_full_screen_key(int keycode, int shift) {
  if (keycode == kKeyF11) return (shift & (kCtrlMask | kAltMask)) == 0;
  return keycode == kKeyReturn && (shift & (kShiftMask | kCtrlMask | kAltMask)) == kAltMask;
}

void take_full_screen_choice(Form& field) {
  set_full_screen(field, ReadINI(ini_schema::kSettings, ini_schema::kFullScreen, settings_path()) == "1");
}

void toggle_full_screen(Form& field) {
  const bool on = !full_screen(field);
  set_full_screen(field, on);
  WriteINI(ini_schema::kSettings, ini_schema::kFullScreen, on ? "1" : "0", settings_path());
}

}  // namespace qorv
