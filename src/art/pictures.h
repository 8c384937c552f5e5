// The game's built-in pictures, drawn in code once and shared by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qorv::art {

// Pixels are 0xAARRGGBB, row by row from the top-left corner. Alpha 0 is transparent.
// A picture is drawn at the density the art is set to (see shapes.h): `width` x `height` pixels
// of the screen, standing for `own_width` x `own_height` of the game's own pixels.
struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  int own_width = 0;
  int own_height = 0;

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The picture of that name, or nullptr for an unknown name. Pictures are drawn on first use
// and live until the program ends.
const Picture* find_picture(std::string_view name);

// Every name find_picture knows, in a stable order (bricks, paddles, balls, menu art, cursor, icon,
// message-box icons).
const std::vector<std::string>& picture_names();

}  // namespace qorv::art
