// The four message-box icons: stop, question, exclamation and information, 32 x 32 pixels, each a
// lit plate (a disc, or a triangle for the warning) carrying its sign in strokes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/drawings.h"
#include "art/shapes.h"

namespace qorv::art {
namespace {

struct Point {
  float x, y;
};

// A stroke with round ends from a to b, `half` pixels either side of its line.
struct Stroke {
  Point a, b;
  float half;
};

// Positive when c lies to the right of the line from a to b (y down): inside a clockwise triangle.
float side(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

float segment_distance(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  const float t = len2 > 0.0f ? clamp01(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2) : 0.0f;
  const float ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

// Share of the screen pixel (x, y) that `inside` covers, sampled 4 x 4: smooth edges without
// blur. `inside` takes the game's own pixel coordinates.
template <typename Inside>
float coverage(int x, int y, const Inside& inside) {
  const float d = density();
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx)
      if (inside(Point{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / d,
                       (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / d}))
        ++hits;
  return static_cast<float>(hits) / 16.0f;
}

// Paints `colour` over the picture wherever `inside` holds, blending the edges.
template <typename Inside>
void paint(Picture& p, Rgb colour, const Inside& inside) {
  Picture top = blank_picture(p.own_width, p.own_height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const float a = coverage(x, y, inside);
      if (a > 0.0f) top.pixels[static_cast<std::size_t>(y) * p.width + x] = pack(colour, a);
    }
  layer(p, top, 0, 0);
}

void paint_strokes(Picture& p, Rgb colour, const std::vector<Stroke>& strokes) {
  paint(p, colour, [&strokes](Point q) {
    for (const Stroke& s : strokes)
      if (segment_distance(q, s.a, s.b) <= s.half) return true;
    return false;
  });
}

Picture blank32() { return blank_picture(32, 32); }

// A round plate lit from the top left, with a dark rim.
Picture disc(Rgb colour) {
  Picture p = blank32();
  BallFinish finish;
  finish.shine = 0.35f;
  finish.sharpness = 8.0f;
  finish.ambient = 0.65f;
  layer(p, shaded_ball(30, finish, [colour](float, float) { return colour; }), 1, 1);
  return p;
}

// The sign's quarter-circle hook of a question mark: short strokes along an arc.
std::vector<Stroke> question_strokes() {
  std::vector<Stroke> s;
  const Point centre{16.0f, 12.0f};
  const float radius = 5.0f;
  // From the left end, over the top, round to the right and down towards the stem.
  const float from = 3.3f, to = 7.1f;
  Point last{centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)};
  for (int i = 1; i <= 12; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / 12.0f;
    const Point next{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    s.push_back({last, next, 1.9f});
    last = next;
  }
  s.push_back({last, Point{16.0f, 19.0f}, 1.9f});
  s.push_back({Point{16.0f, 24.0f}, Point{16.0f, 24.0f}, 2.1f});
  return s;
}

}  // namespace

Picture draw_box_icon(BoxIcon kind) {
  switch (kind) {
    case BoxIcon::Stop: {
      Picture p = disc(Rgb{0.85f, 0.08f, 0.06f});
      paint_strokes(p, kWhite, {{{10.5f, 10.5f}, {21.5f, 21.5f}, 2.3f}, {{21.5f, 10.5f}, {10.5f, 21.5f}, 2.3f}});
      return p;
    }
    case BoxIcon::Question: {
      Picture p = disc(Rgb{0.15f, 0.35f, 0.85f});
      paint_strokes(p, kWhite, question_strokes());
      return p;
    }
    case BoxIcon::Information: {
      Picture p = disc(Rgb{0.15f, 0.35f, 0.85f});
      paint_strokes(p, kWhite, {{{16.0f, 9.0f}, {16.0f, 9.0f}, 2.3f}, {{16.0f, 14.5f}, {16.0f, 23.5f}, 2.1f}});
      return p;
    }
    case BoxIcon::Exclamation: {
      Picture p = blank32();
      const Point top{16.0f, 2.5f}, left{1.5f, 29.0f}, right{30.5f, 29.0f};
      // Inside the triangle with corners rounded by a margin: distance to the edges.
      // Distance from the triangle's edges, negative inside.
      auto edge = [&](Point q) {
        const float d = std::min(
            {segment_distance(q, top, right), segment_distance(q, right, left), segment_distance(q, left, top)});
        const bool in = side(top, right, q) >= 0 && side(right, left, q) >= 0 && side(left, top, q) >= 0;
        return in ? -d : d;
      };
      paint(p, Rgb{0.25f, 0.2f, 0.0f}, [&](Point q) { return edge(q) <= 1.0f; });
      paint(p, Rgb{1.0f, 0.82f, 0.1f}, [&](Point q) { return edge(q) < -0.6f; });
      paint_strokes(p, kBlack, {{{16.0f, 11.0f}, {16.0f, 19.5f}, 1.9f}, {{16.0f, 24.5f}, {16.0f, 24.5f}, 2.0f}});
      return p;
    }
  }
  return blank32();
}

}  // namespace qorv::art
