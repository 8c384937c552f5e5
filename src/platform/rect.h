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

// The monitor that holds a screen point: the one it lies in, else the nearest; `screen` when no
// monitor is known.
Rect monitor_at(const std::vector<Rect>& monitors, int x, int y, Rect screen);
// Where a window of w x h pixels stands centred on a monitor, wholly inside it; along an axis in
// which the window is larger than the monitor it starts at the monitor's edge (its top-left
// corner), never before it.
Rect centred_in(Rect monitor, int w, int h);
// The window at (x, y) moved as little as it takes to lie inside the monitor, by the same rule.
Rect kept_inside(Rect monitor, int x, int y, int w, int h);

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
