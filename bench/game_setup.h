// The game's windows on the benchmark backend, in a fresh folder with a full settings file:
// set up once per benchmark process.
#pragma once

#include <string>

#include "bench_backend.h"

namespace qorv::bench {

struct GameSetup {
  std::string folder;
  std::string ini;  // folder + "/qorv.ini"
  BenchBackend* backend;
};

// Creates the folder, the settings file, the backend, the text engine and every window object.
GameSetup& game();

// A settings file as the game leaves it after some play: every section and key present.
std::string full_settings_text();

}  // namespace qorv::bench
