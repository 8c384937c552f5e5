// Drawing surface: lines, printed text, block copies.
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/blend.h"
#include "platform/text.h"
#include "platform/twips.h"

namespace qorv {

// A negative twips size means the owner knows only pixels, so the size is worked out at the
// current display scale. The drawing is lost even when the size stays the same. A user scale keeps
// its twips per unit, so ScaleWidth and ScaleHeight follow the new size.
void Canvas::resize(int width_px, int height_px, float width_twips, float height_twips) {
  width_ = std::max(0, width_px);
  height_ = std::max(0, height_px);
  width_twips_ = width_twips >= 0 ? width_twips : static_cast<float>(width_) * twips_per_pixel();
  height_twips_ = height_twips >= 0 ? height_twips : static_cast<float>(height_) * twips_per_pixel();
  release();  // all back colour again
  if (scale_mode_ == kScalePixels) set_scale_mode(kScalePixels);
  touch_all();
}

// The first call fills the surface with the back colour, so pixels not yet drawn on read as they
// did before. Callers check their bounds first. The pointer is good only until the next resize()
// or release().
std::uint32_t* Canvas::ink() {
  if (pixels_.empty()) pixels_.assign(static_cast<std::size_t>(width_) * height_, back_.argb());
  return pixels_.data();
}

std::vector<std::uint32_t> Canvas::pixels() const {
  if (!pixels_.empty()) return pixels_;
  return std::vector<std::uint32_t>(static_cast<std::size_t>(width_) * height_, back_.argb());
}

// A point outside the surface reads as back colour, just like one never drawn on.
std::uint32_t Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return back_.argb();
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Canvas::set_pixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ink()[static_cast<std::size_t>(y) * width_ + x] = c.argb();
  touch({x, y, 1, 1});
}

void Canvas::set_back_color(Color c) {
  back_ = c;
  Cls();
}

void Canvas::set_scale_mode(int mode) {
  scale_mode_ = mode;
  if (mode == kScalePixels) {
    // The game's own pixels: what is drawn in them comes out the same size at every scale.
    twips_per_unit_x_ = twips_per_unit_y_ = kTwipsPerPixel;
  } else if (mode == kScaleTwips) {
    twips_per_unit_x_ = twips_per_unit_y_ = 1.0f;
  }
  // The old position was in the old units and would mean another place in the new ones.
  CurrentX = CurrentY = 0;
}

// The factors come from the size at the time of the call, so size the surface first; neither
// argument may be zero. A width of 6000 twips with scale_width 100 gives 60 twips a unit, and
// ScaleWidth() then returns 100.
void Canvas::set_user_scale(float scale_width, float scale_height) {
  scale_mode_ = kScaleUser;
  twips_per_unit_x_ = width_twips_ / scale_width;
  twips_per_unit_y_ = height_twips_ / scale_height;
}

float Canvas::ScaleWidth() const { return width_twips_ / twips_per_unit_x_; }
float Canvas::ScaleHeight() const { return height_twips_ / twips_per_unit_y_; }

int Canvas::to_px_x(float units) const { return twips_to_px(static_cast<double>(units) * twips_per_unit_x_); }
int Canvas::to_px_y(float units) const { return twips_to_px(static_cast<double>(units) * twips_per_unit_y_); }

void Canvas::Cls() {
  // A surface without pixels has nothing to fill and stays that way; the change is still reported.
  std::fill(pixels_.begin(), pixels_.end(), back_.argb());
  CurrentX = CurrentY = 0;
  touch_all();
}

// From pixel (0,0) to (3,1), dx is 3, dy is -1 and err starts at 2. The loop plots (0,0), (1,0)
// and (2,1), then stops on reaching (3,1).
void Canvas::Line(float x1, float y1, float x2, float y2, Color color) {
  const int xs = to_px_x(x1), ys = to_px_y(y1);
  int x = xs, y = ys;
  const int xe = to_px_x(x2), ye = to_px_y(y2);
  const int dx = std::abs(xe - x), dy = -std::abs(ye - y);
  const int sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
  int err = dx + dy;
  const std::uint32_t argb = color.argb();
  // A pen one pixel of the game's own wide: round(scale) of the screen's, down and to the right
  // of each point, as the window system's wider pens reach.
  const int pen = line_px();
  // The square is clipped here, so a line partly outside keeps its visible part, and one wholly
  // outside never calls ink().
  auto plot = [&](int px, int py) {
    for (int j = std::max(0, py); j < std::min(height_, py + pen); ++j)
      for (int i = std::max(0, px); i < std::min(width_, px + pen); ++i)
        ink()[static_cast<std::size_t>(j) * width_ + i] = argb;
  };
  // Bresenham; the end point itself is left out, as the window system's line-to does.
  while (!(x == xe && y == ye)) {
    plot(x, y);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  // The position takes the end point unrounded, even when both ends share a pixel and nothing was
  // plotted.
  CurrentX = x2;
  CurrentY = y2;
  touch({std::min(xs, xe), std::min(ys, ye), std::abs(xe - xs) + pen, std::abs(ye - ys) + pen});
}

void Canvas::Print(const std::string& text) {
  TextBitmap bm = text_engine().render(on_screen(Font), text);
  const int x0 = to_px_x(CurrentX), y0 = to_px_y(CurrentY);
  const std::uint32_t fore = ForeColor.argb();
  for (int y = 0; y < bm.height; ++y) {
    const int py = y0 + y;
    if (py < 0 || py >= height_) continue;
    for (int x = 0; x < bm.width; ++x) {
      const int px = x0 + x;
      if (px < 0 || px >= width_) continue;
      const unsigned a = bm.coverage[static_cast<std::size_t>(y) * bm.width + x];
      // Skipping empty coverage also means that blank text does not make the surface allocate its
      // pixels.
      if (a == 0) continue;
      std::uint32_t& d = ink()[static_cast<std::size_t>(py) * width_ + px];
      d = blend(d, fore, a);
    }
  }
  CurrentX = 0;
  CurrentY = CurrentY + TextHeight(text);
  touch({x0, y0, bm.width, bm.height});
}

float Canvas::TextWidth(const std::string& text) const {
  // Measured with the unscaled font and turned into twips, so a layout built on it is the same at
  // every display scale; Print() renders with the scaled one.
  return static_cast<float>(text_engine().text_width(Font, text)) * kTwipsPerPixel / twips_per_unit_x_;
}

float Canvas::TextHeight(const std::string&) const {
  return static_cast<float>(text_engine().line_height(Font)) * kTwipsPerPixel / twips_per_unit_y_;
}

void Canvas::copy_from(const Canvas& src, int x, int y, int w, int h, int sx, int sy) {
  // Clip the rectangle against the source and the destination.
  if (sx < 0) {
    // A negative sx is cut off the left and the target moves right by as much: sx -5, x 0, w 20
    // become sx 0, x 5, w 15.
    x -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    y -= sy;
    h += sy;
    sy = 0;
  }
  if (x < 0) {
    sx -= x;
    w += x;
    x = 0;
  }
  if (y < 0) {
    sy -= y;
    h += y;
    y = 0;
  }
  w = std::min({w, src.width_ - sx, width_ - x});
  h = std::min({h, src.height_ - sy, height_ - y});
  if (w <= 0 || h <= 0) return;
  // Asked for only after clipping, so a copy that misses the surface allocates nothing.
  std::uint32_t* to = ink();
  for (int row = 0; row < h; ++row) {
    std::uint32_t* dst = &to[static_cast<std::size_t>(y + row) * width_ + x];
    if (src.pixels_.empty()) {
      std::fill(dst, dst + w, src.back_.argb());
    } else {
      const auto* from = &src.pixels_[static_cast<std::size_t>(sy + row) * src.width_ + sx];
      std::copy(from, from + w, dst);
    }
  }
  touch({x, y, w, h});
}

}  // namespace qorv
