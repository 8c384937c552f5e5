// Where libX11 may keep the game's parsed Compose table.
#pragma once

#include <string>

namespace qorv {

// What decides where libX11 may keep the game's parsed Compose table.
struct ComposeCacheEnvironment {
  const char* xcomposecache = nullptr;  // XCOMPOSECACHE, nullptr when unset
  const char* xdg_cache_home = nullptr;
  const char* home = nullptr;
  bool root = false;
};

// Opening the display parses the locale's whole Compose table (half a megabyte of text in
// en_US.UTF-8), about a fifth of the time to the first frame; libX11 keeps the parsed table in a
// folder it is given and maps it in at later starts. The folder is the game's own under the
// player's cache folder, created if needed; "" when none is to be given: the player chose one,
// the game runs as root (libX11 never caches for root), or there is no home folder.
std::string compose_cache_folder(const ComposeCacheEnvironment& env);

// Gives libX11 that folder (XCOMPOSECACHE) for this process, before the display opens.
void keep_compose_table_cached();

}  // namespace qorv
