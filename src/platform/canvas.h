// A drawing surface of a window or picture box: pixels that persist between repaints, drawn
// with lines, printed text and block copies in the surface's own scale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/prop.h"
#include "platform/rect.h"

namespace qorv {

enum ScaleModeKind { kScaleUser = 0, kScaleTwips = 1, kScalePixels = 3 };

class Canvas {
 public:
  // Pixels are 0xAARRGGBB. A surface nothing has been drawn on since it was sized holds no
  // pixels of its own: it is all back colour (most windows and picture boxes are never drawn on).
  // The size in the screen's pixels, and in twips when the owner knows it exactly (a window's
  // client area): the scale's units then measure the same at every display scale.
  void resize(int width_px, int height_px, float width_twips = -1, float height_twips = -1);
  int width_px() const { return width_; }
  int height_px() const { return height_; }
  // Row by row; nullptr while the surface is all back colour.
  const std::uint32_t* drawn_pixels() const { return pixels_.empty() ? nullptr : pixels_.data(); }
  // Every pixel, row by row (a copy).
  std::vector<std::uint32_t> pixels() const;
  std::uint32_t pixel(int x, int y) const;
  void set_pixel(int x, int y, Color c);
  // Forgets the drawing and gives its memory back: all back colour again (a closed window).
  void release() { std::vector<std::uint32_t>().swap(pixels_); }
  // A flag set whenever the pixels change: the owning window's "needs a repaint".
  void set_change_flag(bool* flag) { change_flag_ = flag; }
  // The part of the surface changed since the last call (pixels of the surface), then forgotten.
  Rect take_changes() {
    const Rect r = changed_;
    changed_ = {};
    return r;
  }

  Color back_color() const { return back_; }
  void set_back_color(Color c);  // like the window system: setting it clears the drawing
  Color ForeColor = kBlack;
  FontSpec Font;
  bool AutoRedraw = true;

  // Scale: twips by default, pixels on request, or a user scale (units per inner width/height).
  int ScaleMode() const { return scale_mode_; }
  void set_scale_mode(int mode);
  void set_user_scale(float scale_width, float scale_height);
  float ScaleWidth() const;
  float ScaleHeight() const;
  // Twips measured on the surface (a control's Left, Width ...) expressed in the surface's units.
  float units_from_twips_x(float twips) const { return twips / twips_per_unit_x_; }
  float units_from_twips_y(float twips) const { return twips / twips_per_unit_y_; }

  float CurrentX = 0;
  float CurrentY = 0;

  void Cls();
  // One pixel wide, from the first point up to but not including the second.
  void Line(float x1, float y1, float x2, float y2, Color color);
  // Draws the letters only, at CurrentX, CurrentY, then moves to the start of the next line.
  void Print(const std::string& text);
  float TextWidth(const std::string& text) const;
  float TextHeight(const std::string& text) const;

  // Block copy of src's rectangle at (sx, sy) to (x, y), in pixels, clipped to both surfaces.
  void copy_from(const Canvas& src, int x, int y, int w, int h, int sx, int sy);

  int to_px_x(float units) const;
  int to_px_y(float units) const;

 private:
  void touch(Rect r) {
    changed_ = unite(changed_, intersect(r, {0, 0, width_, height_}));
    if (change_flag_) *change_flag_ = true;
  }
  void touch_all() { touch({0, 0, width_, height_}); }
  // The pixels to draw on, made when the first drawing comes.
  std::uint32_t* ink();
  int width_ = 0, height_ = 0;
  float width_twips_ = 0, height_twips_ = 0;
  std::vector<std::uint32_t> pixels_;
  Color back_ = kWhite;
  int scale_mode_ = kScaleTwips;
  float twips_per_unit_x_ = 1.0f;
  float twips_per_unit_y_ = 1.0f;
  bool* change_flag_ = nullptr;
  Rect changed_;
};

}  // namespace qorv
