// The bevelled frame around a control: nested grey rings, outermost first, then a one-unit
// outline right next to the control.
#include "scores/bevel.h"

#include "platform/value.h"

namespace qorv {
namespace {

struct BevelGreys {
  int band_light, band_dark, edge_light, edge_dark;  // left/top, right/bottom of band and outline
};

// Style 0 raised band and edge, 1 raised band around a sunken edge, 2 sunken band around a
// raised edge, 3 sunken band and edge, 4 flat grey. Anything above 4 draws as 3; below 0
// (nobody asks for it) as the default, 0.
BevelGreys greys_for(std::int32_t style) {
  if (style > 4) style = 3;
  switch (style) {
    case 1: return {240, 128, 128, 240};
    case 2: return {128, 240, 240, 128};
    case 3: return {128, 240, 128, 240};
    case 4: return {192, 192, 192, 192};
    default: return {240, 128, 240, 128};
  }
}

Color grey(int level) { return RGB(level, level, level); }

// The drawn frame takes the place of the control's own border. The border is looked up by name
// so that any kind of control that has one loses it and the others are left alone.
void remove_border(Control& control) {
  AccessorMap props;
  control.describe(props);
  auto it = props.find("BorderStyle");
  if (it != props.end() && it->second.set) it->second.set("0");
}

class BevelPainter {
 public:
  BevelPainter(Form& canvas, Control& control) : canvas_(canvas.canvas), control_(control) {}

  // One rectangle at `n` units outside the control: left and top in `light`, right and bottom in
  // `dark`. Line ends are left out, so the bottom runs one unit further to reach the corner the
  // right side misses; the top-left corner comes out light, the other three dark.
  void ring(std::int32_t n, Color light, Color dark) {
    const float d = static_cast<float>(n);
    canvas_.Line(L() - d, T() - d, L() - d, T() + H() + d, light);
    canvas_.Line(L() - d, T() - d, L() + W() + d, T() - d, light);
    canvas_.Line(L() + W() + d, T() - d, L() + W() + d, T() + H() + d, dark);
    canvas_.Line(L() - d, T() + H() + d, L() + W() + d + 1, T() + H() + d, dark);
  }

 private:
  // The control's place in the canvas's units, read afresh for every line.
  float L() const { return canvas_.units_from_twips_x(control_.Left); }
  float T() const { return canvas_.units_from_twips_y(control_.Top); }
  float W() const { return canvas_.units_from_twips_x(control_.Width); }
  float H() const { return canvas_.units_from_twips_y(control_.Height); }

  Canvas& canvas_;
  Control& control_;
};

}  // namespace

void DrawBevel(Form& canvas, Control& control, std::int16_t thickness, std::int32_t style, std::int32_t solid) {
  remove_border(control);
  const BevelGreys g = greys_for(style);
  BevelPainter painter(canvas, control);
  const std::int32_t outermost = std::int32_t{thickness} + 1;
  if (solid != 0) {
    for (std::int32_t n = outermost; n >= 1; --n) painter.ring(n, grey(g.band_light), grey(g.band_dark));
  } else {
    painter.ring(outermost, grey(g.band_light), grey(g.band_dark));
  }
  painter.ring(1, grey(g.edge_light), grey(g.edge_dark));
}

}  // namespace qorv
