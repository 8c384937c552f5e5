// Writes the game's icon for the desktop's icon theme, drawn from the same code as the window
// icon: OUTDIR/NxN/apps/NAME.png for each size the hicolor theme is commonly asked for.
// Usage: qorv-desktop-icons OUTDIR NAME
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "art/drawings.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qorv-desktop-icons OUTDIR NAME\n");
    return 2;
  }
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    qorv::art::Picture icon = qorv::art::draw_icon_of_size(size);
    const std::string side = std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    const std::string file = (folder / (std::string(argv[2]) + ".png")).string();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    const bool saved = surface != nullptr && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "qorv-desktop-icons: cannot write %s: %s\n", file.c_str(), SDL_GetError());
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (!saved) return 1;
  }
  return 0;
}
