// The shapes every picture is made of: a rounded, bevelled, glossy bar (bricks, paddles) and a
// lit sphere (balls), each filled from a texture function, plus layering of pictures.
#pragma once

#include <functional>

#include "art/colour.h"
#include "art/pictures.h"

namespace qorv::art {

// How finely pictures are drawn: screen pixels to one of the game's own, the display's scale
// (chosen at start, before the first picture is drawn) unless a DensityScope says otherwise.
// Every size, place and length given to the shapes below is in the game's own pixels; the
// pictures come out that many times finer, drawn again rather than enlarged.
float density();
// Draws at another density (at least 1) for as long as it lives (the desktop's icons, drawn at
// their sizes).
class DensityScope {
 public:
  explicit DensityScope(float scoped);
  ~DensityScope();
  DensityScope(const DensityScope&) = delete;
  DensityScope& operator=(const DensityScope&) = delete;

 private:
  float before_;
};

// A clear picture of `width` x `height` of the game's own pixels.
Picture blank_picture(int width, int height);

// Colour of the surface at pixel coordinates (x, y), measured from the top-left corner.
using Texture = std::function<Rgb(float x, float y)>;

// How a bar is finished on top of its texture.
struct BarFinish {
  float radius = 3.5f;        // corner radius in pixels
  float bevel = 0.55f;        // light on the top-left rim, shade on the bottom-right rim
  float outline = 0.45f;      // darkening of the outermost pixel ring
  float gloss = 0.5f;         // strength of the white highlight along the top
  float gloss_depth = 0.45f;  // share of the height the highlight covers
  float shade = 0.2f;         // darkening towards the bottom edge
};

Picture glossy_bar(int width, int height, const BarFinish& finish, const Texture& texture);

// Colour of a sphere's surface at its unit-disc point (nx, ny), y down.
using SurfaceTexture = std::function<Rgb(float nx, float ny)>;

struct BallFinish {
  float shine = 0.9f;       // strength of the bright glint of reflected light
  float sharpness = 22.0f;  // higher makes the spot smaller
  float ambient = 0.3f;     // light that reaches the side turned away
  bool on_square = false;   // draw on an opaque backdrop instead of leaving the corners clear
  Rgb backdrop = kBlack;
};

Picture shaded_ball(int size, const BallFinish& finish, const SurfaceTexture& surface);

// Every pixel produced by `colour`, fully opaque.
Picture opaque_square(int size, const Texture& colour);

// `big` made `factor` times smaller in each direction (in the screen's pixels), each pixel the average of the block it
// covers (weighted by alpha, so clear pixels lend no colour to the edges).
Picture shrink(const Picture& big, int factor);

// Lays `top` over `base` with its top-left corner at (x, y) of the game's own pixels, blending by
// alpha.
void layer(Picture& base, const Picture& top, int x, int y);

}  // namespace qorv::art
