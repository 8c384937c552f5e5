// The per-user folder through SDL_GetPrefPath, which needs no initialised video.
#include "platform/sdl/user_folder.h"

#include <SDL.h>

namespace qorv {

std::string sdl_per_user_folder(std::string& why) {
  char* path = SDL_GetPrefPath("Qorv2000", "qorv2000");
  if (path == nullptr) {
    why = SDL_GetError();
    return "";
  }
  std::string folder = path;
  SDL_free(path);
  return folder;
}

}  // namespace qorv
