// Rectangle arithmetic and the merging of changed rectangles.
#include "platform/rect.h"

#include <algorithm>

namespace qorv {

// Rectangles are half-open, so x + w is the first column outside. Intersecting clamps sizes to
// zero, and uniting skips empty operands, which lets Damage start a bounding box from a default
// Rect. Centring sends its wished position through the same per-axis clamp as moving does.
Rect intersect(Rect a, Rect b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Rect unite(Rect a, Rect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
bool overlap_or_touch(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
}  // namespace

void Damage::add(Rect r) {
  if (r.empty()) return;
  // A merged rectangle may reach others that the parts did not: look again until none does.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      if (overlap_or_touch(*it, r)) {
        r = unite(r, *it);
        // Erasing invalidates the iterator, so the scan stops here and starts over with the larger
        // r.
        rects_.erase(it);
        merged = true;
        break;
      }
    }
  }
  rects_.push_back(r);
  // A ninth rectangle collapses the list into one bounding box.
  if (rects_.size() > kMaxRects) {
    Rect all;
    for (const Rect& q : rects_) all = unite(all, q);
    rects_.assign(1, all);
  }
}

void Damage::clip(Rect bounds) {
  std::vector<Rect> kept;
  for (const Rect& r : rects_) {
    const Rect c = intersect(r, bounds);
    if (!c.empty()) kept.push_back(c);
  }
  rects_ = std::move(kept);
}

Rect monitor_at(const std::vector<Rect>& monitors, int x, int y, Rect screen) {
  const Rect* nearest = nullptr;
  long long best = 0;
  for (const Rect& m : monitors) {
    if (m.empty()) continue;
    if (m.contains(x, y)) return m;
    // Measured to the last pixel inside: for x 0 and w 100, a point at 100 is 1 away. The wide
    // type keeps the squares from overflowing.
    const long long dx = x < m.x ? m.x - x : (x >= m.x + m.w ? x - (m.x + m.w - 1) : 0);
    const long long dy = y < m.y ? m.y - y : (y >= m.y + m.h ? y - (m.y + m.h - 1) : 0);
    const long long distance = dx * dx + dy * dy;
    // On a tie the earlier monitor in the list stays chosen.
    if (!nearest || distance < best) {
      nearest = &m;
      best = distance;
    }
  }
  return nearest ? *nearest : screen;
}

namespace {
// One axis of a window of `size` kept within a monitor's [start, start + length).
int kept_on_axis(int at, int size, int start, int length) {
  // An oversized window must return before the clamp, whose upper bound would fall below its lower
  // one, which std::clamp does not allow.
  if (size >= length) return start;
  return std::clamp(at, start, start + length - size);
}
}  // namespace

Rect kept_inside(Rect monitor, int x, int y, int w, int h) {
  return {kept_on_axis(x, w, monitor.x, monitor.w), kept_on_axis(y, h, monitor.y, monitor.h), w, h};
}

Rect centred_in(Rect monitor, int w, int h) {
  return kept_inside(monitor, monitor.x + (monitor.w - w) / 2, monitor.y + (monitor.h - h) / 2, w, h);
}

}  // namespace qorv
