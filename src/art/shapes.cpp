// Rounded glossy bars, lit spheres and picture layering.
#include "art/shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/twips.h"

namespace qorv::art {
namespace {

// 16 samples a pixel, so edge coverage moves in steps of 1/16.
constexpr int kSamples = 4;  // per axis, for smooth edges

// A DensityScope's density; 0 while none is in force.
float g_scoped_density = 0.0f;

// A length in the screen's pixels at the art's density.
int dense(int own) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(own) * density()))); }

// Signed distance from (px, py) to a w x h rounded rectangle at the origin; negative inside.
float rounded_rect_distance(float px, float py, float w, float h, float r) {
  // Symmetry folds the point into one quadrant, then measures it from the inner rectangle left
  // when r is taken off every side. For a 49 x 24 bar with r 3.5, the point (0, 12) gives qx 3.5
  // and qy -8.5, hence distance 0: exactly on the edge.
  const float qx = std::abs(px - w / 2.0f) - (w / 2.0f - r);
  const float qy = std::abs(py - h / 2.0f) - (h / 2.0f - r);
  const float ox = std::max(qx, 0.0f);
  const float oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Share of the screen pixel (x, y) for which `inside` holds; `inside` takes the game's own pixel
// coordinates.
template <typename Inside>
float coverage(int x, int y, Inside inside) {
  const float d = density();
  int hits = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      // Samples sit at the centres of their sub-cells. At density 2, the first sample of screen
      // pixel 3 falls at (3 + 0.125) / 2 = 1.5625 own pixels.
      const float px = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / d;
      const float py = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / d;
      hits += inside(px, py) ? 1 : 0;
    }
  }
  return static_cast<float>(hits) / (kSamples * kSamples);
}

Picture blank(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<std::size_t>(width) * height, 0U);
  p.own_width = width;
  p.own_height = height;
  return p;
}

}  // namespace

float density() { return g_scoped_density > 0.0f ? g_scoped_density : static_cast<float>(qorv::display_scale()); }

DensityScope::DensityScope(float scoped) : before_(g_scoped_density) {
  // The result is at least 1 even for NaN or infinity, so an active scope is never mistaken for
  // the 0 that means none.
  g_scoped_density = std::isfinite(scoped) ? std::max(scoped, 1.0f) : 1.0f;
}

// Putting back the previous value, not 0, lets scopes nest; they must end in the reverse order of
// their creation.
DensityScope::~DensityScope() { g_scoped_density = before_; }

Picture blank_picture(int width, int height) {
  Picture p = blank(dense(width), dense(height));
  // Overwrites the screen size that blank() stored here. At density 1.5 a width of 49 becomes 74
  // pixels but is still recorded as 49.
  p.own_width = width;
  p.own_height = height;
  return p;
}

Picture glossy_bar(int own_width, int own_height, const BarFinish& f, const Texture& texture) {
  Picture p = blank_picture(own_width, own_height);
  const int width = p.width, height = p.height;
  const float d = density();
  const auto w = static_cast<float>(own_width);
  const auto h = static_cast<float>(own_height);
  const auto distance = [&](float px, float py) { return rounded_rect_distance(px, py, w, h, f.radius); };
  // The light falls from the upper left.
  const float lx = -0.45f;
  const float ly = -0.89f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float cover = coverage(x, y, [&](float px, float py) { return distance(px, py) < 0.0f; });
      // Pixels wholly outside stay clear, and the texture is not called for them.
      if (cover <= 0.0f) continue;
      const float px = (static_cast<float>(x) + 0.5f) / d;
      const float py = (static_cast<float>(y) + 0.5f) / d;
      Rgb c = texture(px, py);

      const float depth = -distance(px, py);
      // Differences of the distance across one own pixel give the outward direction of the nearest
      // edge. They can cancel out, as at the bar's centre, hence the floor on glen.
      const float gx = distance(px + 0.5f, py) - distance(px - 0.5f, py);
      const float gy = distance(px, py + 0.5f) - distance(px, py - 0.5f);
      const float glen = std::max(std::sqrt(gx * gx + gy * gy), 1e-4f);
      // Near +1 where the edge faces the light and near -1 opposite it, so the one light() call
      // below both brightens the upper left rim and darkens the lower right.
      const float facing = (gx * lx + gy * ly) / glen;
      const float rim = 1.0f - smoothstep(0.0f, 2.6f, depth);
      c = light(c, f.bevel * rim * facing);

      // Runs from 0 at the top to 1 where the gloss ends: 10.8 pixels down for a height of 24 and
      // a gloss_depth of 0.45.
      const float band = py / (h * f.gloss_depth);
      if (band < 1.0f) {
        const float ends = smoothstep(1.0f, 4.0f, std::min(px, w - px));
        const float fade = 0.3f + 0.7f * (1.0f - band);
        // The last factor takes the gloss to nothing over its final fifth; fade alone stops at 0.3
        // and would leave a visible line.
        c = light(c, f.gloss * ends * fade * (1.0f - smoothstep(0.8f, 1.0f, band)));
      }
      c = light(c, -f.shade * smoothstep(0.55f, 1.0f, py / h));
      c = light(c, -f.outline * (1.0f - smoothstep(0.4f, 1.2f, depth)));
      // Coverage goes into alpha alone. The colour is not multiplied by it, which is the form
      // layer() and shrink() expect.
      p.pixels[static_cast<std::size_t>(y) * width + x] = pack(c, cover);
    }
  }
  return p;
}

Picture shaded_ball(int own_size, const BallFinish& f, const SurfaceTexture& surface) {
  Picture p = blank_picture(own_size, own_size);
  const int size = p.width;
  const float d = density();
  // Worked in the game's own pixels, as every shape is.
  const float r = static_cast<float>(own_size) / 2.0f;
  // Light from the upper left and a little in front; the half vector places the glint.
  const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
  // The viewer looks straight along z, so the half vector is the light plus (0, 0, 1), scaled to
  // length 1.
  const float hl = std::sqrt(lx * lx + ly * ly + (lz + 1.0f) * (lz + 1.0f));
  const float hx = lx / hl, hy = ly / hl, hz = (lz + 1.0f) / hl;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float cover =
          coverage(x, y, [&](float px, float py) { return (px - r) * (px - r) + (py - r) * (py - r) < r * r; });
      // Maps the pixel's centre to -1..1 across the ball, the range the surface function is given.
      float nx = ((static_cast<float>(x) + 0.5f) / d - r) / r;
      float ny = ((static_cast<float>(y) + 0.5f) / d - r) / r;
      const float len = std::sqrt(nx * nx + ny * ny);
      if (len > 0.97f) {  // edge pixels take the colour just inside the rim
        nx *= 0.97f / len;
        ny *= 0.97f / len;
      }
      const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
      const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
      const float glint = std::pow(std::max(0.0f, nx * hx + ny * hy + nz * hz), f.sharpness);
      // The factor 1.1 may push the brightest part past 1 (0.3 + 0.7 * 1.1 = 1.07 at the default
      // ambient); pack() clamps what remains too high.
      Rgb c = surface(nx, ny) * (f.ambient + (1.0f - f.ambient) * 1.1f * diffuse);
      c = mix(c, kWhite, clamp01(f.shine * glint));
      const std::size_t at = static_cast<std::size_t>(y) * size + x;
      // On a square, coverage blends towards the backdrop and alpha stays 1, so a corner pixel
      // with no coverage is pure backdrop.
      p.pixels[at] = f.on_square ? pack(mix(f.backdrop, c, cover), 1.0f) : pack(c, cover);
    }
  }
  return p;
}

Picture opaque_square(int own_size, const Texture& colour) {
  Picture p = blank_picture(own_size, own_size);
  const int size = p.width;
  const float d = density();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      p.pixels[static_cast<std::size_t>(y) * size + x] =
          pack(colour((static_cast<float>(x) + 0.5f) / d, (static_cast<float>(y) + 0.5f) / d), 1.0f);
    }
  }
  return p;
}

Picture shrink(const Picture& big, int factor) {
  // Whole-number division: rows and columns beyond the last full block are dropped. factor must be
  // at least 1.
  Picture small = blank(big.width / factor, big.height / factor);
  small.own_width = big.own_width / factor;
  small.own_height = big.own_height / factor;
  const float count = static_cast<float>(factor * factor);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      Rgb sum;
      float alpha = 0.0f;
      for (int by = y * factor; by < (y + 1) * factor; ++by) {
        for (int bx = x * factor; bx < (x + 1) * factor; ++bx) {
          const std::uint32_t argb = big.at(bx, by);
          sum = sum + unpack(argb) * alpha_of(argb);
          alpha += alpha_of(argb);
        }
      }
      // Colour is divided by the summed alpha, opacity by the pixel count: one opaque red pixel
      // among three clear ones gives pure red at alpha 0.25. A block with no alpha keeps the zero
      // from blank(), which avoids a division by zero.
      if (alpha > 0.0f)
        small.pixels[static_cast<std::size_t>(y) * small.width + x] = pack(sum * (1.0f / alpha), alpha / count);
    }
  }
  return small;
}

void layer(Picture& base, const Picture& top, int own_x, int own_y) {
  // The offset uses the density in force now, while both pictures keep the pixels they were drawn
  // with. Draw and layer them under the same density, as draw_icon does within its one scope, or
  // the parts won't line up.
  const float d = density();
  const int x = static_cast<int>(std::lround(static_cast<float>(own_x) * d));
  const int y = static_cast<int>(std::lround(static_cast<float>(own_y) * d));
  for (int ty = 0; ty < top.height; ++ty) {
    for (int tx = 0; tx < top.width; ++tx) {
      const int bx = x + tx;
      const int by = y + ty;
      // Parts of top that hang over an edge of base are cut off, so negative positions are
      // allowed.
      if (bx < 0 || by < 0 || bx >= base.width || by >= base.height) continue;
      const std::uint32_t over = top.at(tx, ty);
      const float a = alpha_of(over);
      if (a <= 0.0f) continue;
      std::uint32_t& under = base.pixels[static_cast<std::size_t>(by) * base.width + bx];
      const float b = alpha_of(under);
      // Two half-clear layers give 0.5 + 0.5 * 0.5 = 0.75. As a is above 0 here, out is too, and
      // the division below holds.
      const float out = a + b * (1.0f - a);
      const Rgb c = (unpack(over) * a + unpack(under) * (b * (1.0f - a))) * (1.0f / out);
      under = pack(c, out);
    }
  }
}

}  // namespace qorv::art
