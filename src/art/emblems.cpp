// The invisible mouse pointer of the play field and the window icon.
#include "art/drawings.h"
#include "art/shapes.h"

namespace qorv::art {

// Every pixel clear: no pointer is seen over the field.
Picture draw_pointer() { return blank_picture(32, 32); }

// A night-blue tile with a few bricks, a ball flying up from a paddle: 32 x 32 pixels times
// `scale`, drawn at that density, so the desktop's larger icons are the same picture drawn finer
// rather than enlarged.
Picture draw_icon(int scale) {
  const DensityScope at(static_cast<float>(scale));
  constexpr int size = 32;
  BarFinish tile;
  tile.radius = 6.0f;
  tile.gloss = 0.18f;
  tile.gloss_depth = 0.5f;
  Picture icon = glossy_bar(size, size, tile, [](float, float y) {
    return mix(Rgb{0.12f, 0.16f, 0.42f}, Rgb{0.02f, 0.03f, 0.12f}, y / static_cast<float>(size));
  });

  BarFinish block;
  block.radius = 1.2f;
  block.bevel = 0.5f;
  block.outline = 0.3f;
  block.gloss = 0.35f;
  const Rgb colours[2][3] = {{{0.9f, 0.1f, 0.1f}, {1.0f, 0.8f, 0.1f}, {0.15f, 0.7f, 0.2f}},
                             {{0.2f, 0.45f, 1.0f}, {0.0f, 0.0f, 0.0f}, {0.9f, 0.1f, 0.1f}}};
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1) continue;  // the brick the ball has just broken
      const Rgb c = colours[row][col];
      layer(icon, glossy_bar(8, 5, block, [c](float, float) { return c; }), 4 + col * 8, 5 + row * 5);
    }
  }

  BallFinish ball;
  ball.sharpness = 12.0f;
  const auto ball_white = [](float, float) { return Rgb{0.95f, 0.95f, 0.98f}; };
  layer(icon, shaded_ball(7, ball, ball_white), 17, 15);

  BarFinish bar;
  bar.radius = 2.0f;
  bar.bevel = 0.6f;
  bar.outline = 0.25f;
  bar.gloss = 0.5f;
  const auto bar_blue = [](float, float) { return Rgb{0.65f, 0.72f, 0.86f}; };
  layer(icon, glossy_bar(16, 4, bar, bar_blue), 8, 24);
  return icon;
}

Picture draw_icon_of_size(int size) {
  int scale = 1;
  while ((32 * scale) % size != 0) ++scale;
  return shrink(draw_icon(scale), 32 * scale / size);
}

}  // namespace qorv::art
