// Twips and pixels: 15 twips to a pixel at 96 dots per inch, fewer on a finer screen (7.5 at
// twice the density). Every position or length in twips that becomes whole pixels goes through
// twips_to_px, and every rectangle through twips_rect_to_px, so the screen, the shots and the
// pointer agree on where an edge falls.
#pragma once

#include "platform/rect.h"

namespace qorv {

// Twips to a pixel at 96 dots per inch: the game's own pixel, whatever the screen.
inline constexpr float kTwipsPerPixel = 15.0f;

// The screen's density against 96 dots per inch (1 to 4), chosen once at start before any
// window opens; 1 until then.
inline constexpr double kMinScale = 1.0, kMaxScale = 4.0;
void set_display_scale(double scale);
double display_scale();
// Draws and measures one window at a scale of its own (the play field filling a monitor) for as
// long as it lives: every twips-to-pixel rule, the fonts and the pictures follow it, so the window
// comes out drawn afresh at that size rather than enlarged. The scale may pass the display's
// 1..4 (a field on a large monitor) but is held to kMinScale..kMaxScopedScale.
inline constexpr double kMaxScopedScale = 8.0;
class ScaleScope {
 public:
  explicit ScaleScope(double scale);
  ~ScaleScope();
  ScaleScope(const ScaleScope&) = delete;
  ScaleScope& operator=(const ScaleScope&) = delete;

 private:
  double before_;
};
// Twips to one of the screen's pixels: 15 / scale.
float twips_per_pixel();
// A length of the game's own pixels (a frame, a bevel, a padding) in the screen's: n * scale,
// rounded; a line one pixel wide at 1x is round(scale) wide.
int scaled_px(int n);
// The same at a scale other than the chosen one (while a scale is being chosen).
int scaled_px_at(int n, double scale);
// The width of a line one pixel wide at 1x: round(scale).
inline int line_px() { return scaled_px(1); }
// A length of the game's own pixels in twips, 15 to the pixel whatever the screen: layouts made
// in those pixels (a message box, a window frame) come out the same in twips at every scale.
constexpr float own_px_to_twips(int px) { return static_cast<float>(px) * kTwipsPerPixel; }
// Twips in the game's own pixels, to the nearest.
int own_px(double twips);
// A rectangle of the screen's pixels in the game's own, to the nearest: windows are placed on
// that grid, so that a window stands at the same twips at every display scale.
Rect own_px_rect(const Rect& screen_px);

// The nearest whole pixel, halves away from zero (7.5 pixels is 8, -7.5 is -8). Far-off values
// (a control moved out of sight, an infinity) are held to a million pixels either way, so the
// result always converts and leaves room for sums; NaN is 0.
int twips_to_px(double twips);
inline constexpr int kFarPx = 1'000'000;
// The same at a scale other than the chosen one: twips * scale / 15, the one conversion, so the
// size a window is measured at while a scale is chosen is the size it then opens at.
int twips_to_px_at(double twips, double scale);
// A rectangle in twips as the screen's pixels: each edge rounded by twips_to_px and the size taken
// from the rounded edges, so two rectangles that abut in twips abut in pixels at every scale,
// with neither a seam nor an overlap between them (a length rounded apart from its edge can be a
// pixel short or long).
Rect twips_rect_to_px(float left, float top, float width, float height);
// The pixel a point lies in, for the pointer: a point 4000 twips in lies in pixel 266 (266.67
// rounded down), and a click there comes back as 3990, that pixel's own first twip. Held and
// NaN as twips_to_px.
int pixel_at(double twips);

// Whole pixels of the screen in twips.
float px_to_twips(int px);

}  // namespace qorv
