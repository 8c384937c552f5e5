// The per-user folder through SDL_GetPrefPath, which needs no initialised video.
#include "platform/sdl/user_folder.h"

#include <SDL.h>

namespace qorv {

std::string sdl_per_user_folder() {
  char* path = SDL_GetPrefPath("Qorv2000", "qorv2000");
  if (path == nullptr) return "";
  std::string folder = path;
  SDL_free(path);
  return folder;
}

}  // namespace qorv
