// The drawing routine behind each named picture; the catalogue gives them their names.
#pragma once

#include "art/pictures.h"

namespace qorv::art {

inline constexpr int kBrickWidth = 49;
inline constexpr int kBrickHeight = 24;
inline constexpr int kPaddleWidth = 103;
inline constexpr int kPaddleHeight = 20;

Picture draw_brick_texture(int template_number);  // 50 to 62
Picture draw_menu_brick(bool red);
Picture draw_field_paddle();
Picture draw_paddle_skin(int number);  // 1 to 6
Picture draw_menu_paddle();
Picture draw_ball_skin(int frame_left);  // 1200, 1800, ... 4200
Picture draw_pointer();
Picture draw_icon(int scale = 1);  // 32 x 32 pixels times scale
// The icon at `size` x `size` pixels for the desktop: drawn at the nearest larger multiple of its
// own 32 pixels that `size` divides, then shrunk (16 and 48 pixels are not multiples of 32).
Picture draw_icon_of_size(int size);

enum class BoxIcon { Stop, Question, Exclamation, Information };
Picture draw_box_icon(BoxIcon kind);

}  // namespace qorv::art
