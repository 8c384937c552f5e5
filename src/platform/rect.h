// Rectangles in pixels, and the changed parts of a window kept between two presents.
#pragma once

#include <vector>

namespace qorv {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

Rect intersect(Rect a, Rect b);
// The smallest rectangle holding both (an empty one adds nothing).
Rect unite(Rect a, Rect b);

// What changed in a window since it was last presented: rectangles that overlap or touch are
// merged into one, so each pixel is drawn once; many scattered ones become their bounding box,
// which costs less than many small draws and requests to the display.
class Damage {
 public:
  static constexpr std::size_t kMaxRects = 8;
  void add(Rect r);
  void clip(Rect bounds);
  void clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  const std::vector<Rect>& rects() const { return rects_; }

 private:
  std::vector<Rect> rects_;
};

}  // namespace qorv
