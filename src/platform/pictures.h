// Pictures by name, as the program provides them (the game draws its own in code): the platform
// shows them on controls, as window icons and as pointers, but knows none by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qorv {

// A picture's pixels, 0xAARRGGBB row by row from the top-left corner (alpha 0 is transparent).
// They stay where they are until the program ends; an empty picture (false) stands for a name
// the program does not know.
struct Picture {
  int width = 0;  // in the screen's pixels: drawn at the display's density
  int height = 0;
  const std::uint32_t* pixels = nullptr;
  int own_width = 0;  // in the game's own pixels (the size at 1x); 0: the same as width
  int own_height = 0;
  int own_w() const { return own_width > 0 ? own_width : width; }
  int own_h() const { return own_height > 0 ? own_height : height; }

  explicit operator bool() const { return pixels != nullptr; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class PictureProvider {
 public:
  virtual ~PictureProvider() = default;
  virtual Picture find(std::string_view name) = 0;
};

// The registered provider's picture of that name; without a provider every name is unknown.
Picture find_picture(std::string_view name);
// Registered at start by the program (and by whatever else runs windows), before the backend.
void set_picture_provider(PictureProvider* provider);
PictureProvider* picture_provider();

}  // namespace qorv
