// The one renderer: window background and drawing, then the controls from back to front.
#include "platform/render.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/blend.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/pictures.h"
#include "platform/text_box.h"
#include "platform/utf8.h"

namespace qorv {

namespace {

// Paints a form into a Raster in window pixels, the menu bar above the client area. A part is cut
// to the window, the raster is set to cover it, and drawing goes from back to front: background,
// canvas, controls, menu. Positions stay in window coordinates throughout, so drawing a part needs
// no shifted arithmetic. The copying helpers rely on the clip they are given, while fill_rect and
// draw_text also cut to the raster. Renderer keeps rendered text and each picture's opacity
// between calls.
constexpr Color kFace = RGB(192, 192, 192);
constexpr Color kShadow = RGB(128, 128, 128);
constexpr Color kDarkShadow = RGB(64, 64, 64);
constexpr Color kHighlight = RGB(255, 255, 255);
constexpr Color kTrough = RGB(224, 224, 224);
const FontSpec kMenuFont{"Verdana", 8.25f, false, false};
constexpr Color kHighlightBack = RGB(0, 0, 128);
constexpr Color kHighlightText = kWhite;

// The desktop's check mark of a menu switch, 7 x 7 of the game's pixels with x, y its top-left.
void draw_check_mark(Raster& out, int x, int y, Color c, Rect clip) {
  // The top row of each column, which is 3 units high: the deepest column starts at 4 and ends at
  // row 6, the last of the seven.
  constexpr int kTops[7] = {2, 3, 4, 3, 2, 1, 0};
  const int unit = scaled_px(1);
  for (int i = 0; i < 7; ++i) fill_rect(out, {x + i * unit, y + kTops[i] * unit, unit, 3 * unit}, c, clip);
}

void blit_picture(Raster& out, const Picture& pic, int x, int y, Rect clip, bool opaque) {
  // Not cut to out.bounds(), so the clip passed in must already lie inside the raster. draw_client
  // ensures this by starting from the covered part.
  const Rect r = intersect({x, y, pic.width, pic.height}, clip);
  if (opaque) {
    for (int py = r.y; py < r.y + r.h; ++py) {
      const std::uint32_t* src = &pic.pixels[static_cast<std::size_t>(py - y) * pic.width + (r.x - x)];
      std::copy(src, src + r.w, out.at(r.x, py));
    }
    return;
  }
  for (int py = r.y; py < r.y + r.h; ++py) {
    for (int pxl = r.x; pxl < r.x + r.w; ++pxl) {
      const std::uint32_t s = pic.at(pxl - x, py - y);
      const unsigned a = s >> 24;
      if (a == 0) continue;
      std::uint32_t& d = *out.at(pxl, py);
      d = a == 255 ? s : blend(d, s, a);
    }
  }
}

void blit_canvas(Raster& out, const Canvas& cv, int x, int y, Rect clip) {
  const Rect r = intersect({x, y, cv.width_px(), cv.height_px()}, clip);
  const std::uint32_t* drawn = cv.drawn_pixels();
  // Without drawn pixels the canvas still covers its area, as a plain rectangle of its back
  // colour.
  if (!drawn) {
    fill_rect(out, r, cv.back_color(), r);
    return;
  }
  for (int py = r.y; py < r.y + r.h; ++py) {
    const auto* src = &drawn[static_cast<std::size_t>(py - y) * cv.width_px() + (r.x - x)];
    std::copy(src, src + r.w, out.at(r.x, py));
  }
}

// A 3D edge: light on the top and left, dark on the bottom and right (or the other way round),
// in lines as wide as the screen's density makes a pixel of the game's own.
void bevel(Raster& out, Rect r, Color top_left, Color bottom_right, Rect clip) {
  const int lw = line_px();
  fill_rect(out, {r.x, r.y, r.w, lw}, top_left, clip);
  fill_rect(out, {r.x, r.y, lw, r.h}, top_left, clip);
  // The bottom and right strips come last, so their colour takes the top-right and bottom-left
  // corners, where the strips overlap.
  fill_rect(out, {r.x, r.y + r.h - lw, r.w, lw}, bottom_right, clip);
  fill_rect(out, {r.x + r.w - lw, r.y, lw, r.h}, bottom_right, clip);
}

// A small rectangle can come out with a negative size; intersect and fill_rect both treat that as
// empty.
Rect inset(Rect r, int by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

void sunken_border(Raster& out, Rect r, Rect clip) {
  // Two rings of line_px() each, which is why text boxes and bordered labels inset their content
  // by 2 * line_px().
  bevel(out, r, kShadow, kHighlight, clip);
  bevel(out, inset(r, line_px()), kDarkShadow, kFace, clip);
}

void raised_button(Raster& out, Rect r, Rect clip) {
  fill_rect(out, r, kFace, clip);
  // The outer ring's top and left have the face colour, so on those sides only the inner ring's
  // highlight stands out.
  bevel(out, r, kFace, kDarkShadow, clip);
  bevel(out, inset(r, line_px()), kHighlight, kShadow, clip);
}

// A scroll bar's arrow: a triangle four pixels long at 1x, its tip towards the side it points to.
void arrow(Raster& out, Rect r, bool left, Rect clip) {
  const int n = scaled_px(4);
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  for (int i = 0; i < n; ++i) {
    // With n 4, both directions fill columns cx - 2 to cx + 1. The left arrow's tip is at cx - 2
    // and the right one's at cx + 1, and the columns grow 1, 3, 5, 7 pixels high from there.
    const int x = left ? cx - n / 2 + i : cx + (n - 1) / 2 - i;
    fill_rect(out, {x, cy - i, 1, 2 * i + 1}, kBlack, clip);
  }
}

// Where a control stands from the top-left corner of what holds it (the client area or a frame),
// in pixels: the one rule by which the renderer draws it and a window's damage finds it.
Rect placed_in_container(const Control& c) {
  return twips_rect_to_px(c.Left.get(), c.Top.get(), c.Width.get(), c.Height.get());
}

// "&File": the caption without the ampersand and the position of the access key.
std::string strip_access_key(const std::string& caption, int& key_index) {
  std::string s;
  key_index = -1;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      // A doubled ampersand is a literal one and marks no key: "A&&B" gives "A&B" and -1, "E&xit"
      // gives "Exit" and 1. A single ampersand at the very end is kept as text, and of several
      // marked letters the last wins.
      if (caption[i + 1] != '&') key_index = static_cast<int>(s.size());
      ++i;
    }
    s.push_back(caption[i]);
  }
  return s;
}

}  // namespace

std::vector<std::string> wrap_words(const std::string& text, const FontSpec& font, int width, bool wrap) {
  std::vector<std::string> lines;
  std::string rest = text;
  // Explicit line breaks always start a new line.
  std::vector<std::string> paragraphs;
  for (std::size_t start = 0;;) {
    const std::size_t nl = rest.find('\n', start);
    paragraphs.push_back(rest.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  for (const std::string& para : paragraphs) {
    if (!wrap) {
      lines.push_back(para);
      continue;
    }
    std::string line;
    std::size_t i = 0;
    // Running up to and including size() gives an empty paragraph one pass, so a blank line in the
    // text stays a blank line in the result.
    while (i <= para.size()) {
      std::size_t sp = para.find(' ', i);
      if (sp == std::string::npos) sp = para.size();
      std::string candidate = line.empty() ? para.substr(i, sp - i) : line + " " + para.substr(i, sp - i);
      // A break needs a word already on the line, so a single word wider than the width is kept
      // whole on its own line. If "aa bb" fits and "aa bb cc" does not, the lines are "aa bb" and
      // "cc".
      if (!line.empty() && text_engine().text_width(font, candidate) > width) {
        lines.push_back(line);
        line = para.substr(i, sp - i);
      } else {
        line = std::move(candidate);
      }
      i = sp + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

void Raster::resize(int w, int h) {
  x = y = 0;
  width = w;
  height = h;
  // Starts out opaque black at origin 0, 0, whereas cover() leaves old pixels in place.
  pixels.assign(static_cast<std::size_t>(w) * h, 0xFF000000u);
}

void Raster::cover(Rect part) {
  x = part.x;
  y = part.y;
  width = std::max(0, part.w);
  height = std::max(0, part.h);
  // Nothing is cleared, so whoever calls this must paint the whole part. render_part does:
  // background or canvas fills the client area, and draw_menu fills the bar.
  pixels.resize(static_cast<std::size_t>(width) * height);
}

void fill_rect(Raster& out, Rect r, Color c, Rect clip) {
  // Callers may pass rectangles that stick out of the raster or have negative sizes; what is left
  // after clipping is all that is written.
  r = intersect(intersect(r, clip), out.bounds());
  if (r.empty()) return;
  // One row filled, the others copied from it: a block copy is the quickest store there is.
  const std::uint32_t* first = out.at(r.x, r.y);
  std::fill_n(out.at(r.x, r.y), r.w, c.argb());
  for (int y = r.y + 1; y < r.y + r.h; ++y) std::copy_n(first, r.w, out.at(r.x, y));
}

void draw_text(Raster& out, const TextBitmap& bm, int x, int y, Color c, Rect clip) {
  const Rect r = intersect(intersect({x, y, bm.width, bm.height}, clip), out.bounds());
  const std::uint32_t ink = c.argb();
  for (int py = r.y; py < r.y + r.h; ++py) {
    for (int pxl = r.x; pxl < r.x + r.w; ++pxl) {
      // The index counts from the unclipped x and y, so a clipped line shows the matching piece of
      // its bitmap instead of its start.
      const unsigned a = bm.coverage[static_cast<std::size_t>(py - y) * bm.width + (pxl - x)];
      if (a == 0) continue;
      std::uint32_t& d = *out.at(pxl, py);
      d = blend(d, ink, a);
    }
  }
}

int access_key(const std::string& caption) {
  int key = -1;
  const std::string text = strip_access_key(caption, key);
  // Gives the upper-case code, 'F' for "&File", or 0 when no letter is marked. The cast matters
  // because toupper must not be given a negative char.
  return key < 0 ? 0 : std::toupper(static_cast<unsigned char>(text[static_cast<std::size_t>(key)]));
}

// Hidden menu entries count too, so hiding every title does not remove the bar or shift the client
// area.
int menu_bar_height(const Form& form) { return form.menus().empty() ? 0 : scaled_px(kMenuBarPx); }

MenuLayout menu_layout(const Form& form) {
  MenuLayout layout;
  const FontSpec font = on_screen(kMenuFont);
  const int bar_h = scaled_px(kMenuBarPx);
  int x = scaled_px(2);
  int index = 0;
  for (MenuItem* m : form.menus()) {
    if (m->parent || !m->Visible.get()) continue;
    int key = -1;
    const int w = text_engine().text_width(font, strip_access_key(m->Caption.get(), key)) + scaled_px(14);
    layout.titles.push_back({m, {x, 0, w, bar_h}});
    // Titles that are hidden were skipped before index moved on, so open_menu counts visible
    // titles only. draw_menu compares it with positions in layout.titles, which must keep the same
    // count.
    if (index == form.open_menu) {
      int widest = 0;
      std::vector<MenuItem*> children;
      for (MenuItem* c : form.menus()) {
        if (c->parent == m && c->Visible.get()) {
          children.push_back(c);
          widest = std::max(widest, text_engine().text_width(font, strip_access_key(c->Caption.get(), key)));
          // One checkable entry is enough to widen the box and shift all its captions, so they
          // stay aligned with each other.
          if (c->checkable) layout.check_gutter = scaled_px(12);
        }
      }
      const int item_h = scaled_px(18), edge = scaled_px(3);
      // At 1x, a widest caption of 60 gives a box 100 wide, or 112 with the gutter. Three entries
      // make it 3 * 18 + 6 = 60 high.
      const int box_w = widest + scaled_px(40) + layout.check_gutter;
      layout.drop = {x, bar_h, box_w, static_cast<int>(children.size()) * item_h + 2 * edge};
      for (std::size_t i = 0; i < children.size(); ++i)
        layout.items.push_back(
            {children[i], {x + edge, bar_h + edge + static_cast<int>(i) * item_h, box_w - 2 * edge, item_h}});
    }
    x += w;
    ++index;
  }
  return layout;
}

Rect control_rect_px(const Control& c) {
  const Rect r = placed_in_container(c);
  if (!c.container) return r;
  // Adds up the offsets through all containers: a control at 5, 5 in a frame at 10, 20 stands at
  // 15, 25. The result counts from the client area, without the menu bar's height, and is not cut
  // to the frame.
  const Rect outer = control_rect_px(*c.container);
  return {outer.x + r.x, outer.y + r.y, r.w, r.h};
}

void Renderer::render(const Form& form, Raster& out) {
  render_part(form, out, {0, 0, form.client_width_px(), form.client_height_px() + menu_bar_height(form)});
}

void Renderer::render_part(const Form& form, Raster& out, Rect part) {
  const int menu_h = menu_bar_height(form);
  const int w = form.client_width_px(), h = form.client_height_px();
  part = intersect(part, {0, 0, w, h + menu_h});
  // Comes before the empty test, so that a part outside the window leaves a raster of size zero
  // and not the previous part.
  out.cover(part);
  if (part.empty()) return;
  const Rect client{0, menu_h, w, h};
  draw_client(form, out, client, intersect(client, part));
  // The menu bar, and an open menu over the client area.
  if (menu_h > 0 && (part.y < menu_h || form.open_menu >= 0)) draw_menu(form, out);
}

void Renderer::draw_client(const Form& form, Raster& out, Rect client, Rect clip) {
  // The window's drawing surface lies over its background; where it covers the whole client
  // area the background would be painted only to be overwritten.
  if (form.canvas.width_px() < client.w || form.canvas.height_px() < client.h)
    fill_rect(out, client, form.BackColor.get(), clip);
  blit_canvas(out, form.canvas, client.x, client.y, clip);
  const auto& controls = form.controls();
  // Walks the list backwards because its first control is the front one and must be painted last.
  // Contained controls are left to their frame.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    if ((*it)->container == nullptr) draw_control(form, **it, out, clip, client.x, client.y);
  }
}

void Renderer::draw_control(const Form& form, const Control& c, Raster& out, Rect clip, int ox, int oy) {
  // Returning here for a hidden frame also hides everything in it, since its contents are drawn
  // only from its own case below.
  if (!c.Visible.get()) return;
  const Rect placed = placed_in_container(c);
  const Rect r{ox + placed.x, oy + placed.y, placed.w, placed.h};
  const Rect cr = intersect(r, clip);
  // Everything a control draws lies within its rectangle: one outside the clip draws nothing
  // (the working-copy labels below the play field's client area, for one).
  if (cr.w <= 0 || cr.h <= 0) return;
  switch (c.kind()) {
    case Control::Kind::Label: draw_label(static_cast<const Label&>(c), out, r, clip); break;
    case Control::Kind::Image: {
      const auto& img = static_cast<const Image&>(c);
      // A name without a picture draws nothing, and whatever lies behind the control stays
      // visible.
      if (const Picture pic = find_picture(img.Picture.get())) draw_picture(out, pic, r.x, r.y, cr);
      break;
    }
    case Control::Kind::PictureBox: {
      const auto& pb = static_cast<const PictureBox&>(c);
      fill_rect(out, r, pb.BackColor.get(), clip);
      const int b = pb.border_px() * line_px();
      const Rect inner = intersect(inset(r, b), clip);
      blit_canvas(out, pb.canvas, r.x + b, r.y + b, inner);
      if (const Picture pic = find_picture(pb.Picture.get())) draw_picture(out, pic, r.x + b, r.y + b, inner);
      if (b > 0) sunken_border(out, r, clip);
      break;
    }
    case Control::Kind::Frame: {
      const auto& fr = static_cast<const Frame&>(c);
      fill_rect(out, r, fr.BackColor.get(), clip);
      const auto& controls = form.controls();
      for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        // Passes cr and not clip, so the contents are cut to the frame, and the frame's corner as
        // the origin their positions count from.
        if ((*it)->container == &c) draw_control(form, **it, out, cr, r.x, r.y);
      }
      break;
    }
    case Control::Kind::Shape: {
      const auto& sh = static_cast<const Shape&>(c);
      // A border width of 0 is still drawn one line wide. Only the outline is painted, and the
      // inside keeps what lies behind it.
      const int bw = std::max(1, sh.BorderWidth.get()) * line_px();
      const Color col = sh.BorderColor.get();
      fill_rect(out, {r.x, r.y, r.w, bw}, col, clip);
      fill_rect(out, {r.x, r.y + r.h - bw, r.w, bw}, col, clip);
      fill_rect(out, {r.x, r.y, bw, r.h}, col, clip);
      fill_rect(out, {r.x + r.w - bw, r.y, bw, r.h}, col, clip);
      break;
    }
    case Control::Kind::ScrollBar: {
      const auto& sb = static_cast<const ScrollBar&>(c);
      // Laid out in the game's own pixels (so that a drag picks the same value at every scale),
      // drawn in the screen's.
      const int a = scaled_px(sb.arrow_px());
      fill_rect(out, r, kTrough, clip);
      // Buttons and arrows are clipped to cr, so on a bar too short for them they do not spill
      // over its neighbours.
      raised_button(out, {r.x, r.y, a, r.h}, cr);
      arrow(out, {r.x, r.y, a, r.h}, true, cr);
      raised_button(out, {r.x + r.w - a, r.y, a, r.h}, cr);
      arrow(out, {r.x + r.w - a, r.y, a, r.h}, false, cr);
      // The thumb is as wide as an arrow button, and its position counts from the bar's left edge.
      raised_button(out, {r.x + scaled_px(sb.thumb_pos_px()), r.y, a, r.h}, cr);
      break;
    }
    case Control::Kind::TextBox: draw_text_box(static_cast<const TextBox&>(c), out, r, clip); break;
    // Menus are painted by draw_menu, after all the controls.
    case Control::Kind::Timer:
    case Control::Kind::Menu: break;
  }
}

void Renderer::draw_text_box(const TextBox& tb, Raster& out, Rect r, Rect clip) {
  fill_rect(out, r, tb.BackColor.get(), clip);
  sunken_border(out, r, clip);
  const Rect inner = intersect(inset(r, 2 * line_px()), clip);
  const FontSpec font = on_screen(tb.Font.get());
  const int lh = text_engine().line_height(font);
  const int ty = r.y + (r.h - lh) / 2;
  // Where the text's first letter stands, left of the box once the text is scrolled. Letters,
  // selection, underline and caret are all measured from here, so they move together.
  const int x0 = r.x + TextBox::inset_px() - tb.scroll_px();
  const std::string shown = tb.shown_text();
  const TextBitmap& bm = text_line(font, shown);
  draw_text(out, bm, x0, ty, tb.ForeColor.get(), inner);
  if (tb.SelLength() > 0) {
    // The selection: light letters on the highlight colour.
    const int a = x0 + tb.x_of(tb.SelStart()), b = x0 + tb.x_of(tb.SelStart() + tb.SelLength());
    // The whole line is already drawn in the normal colour. The selected stretch is painted over
    // and the same bitmap drawn again at the same x0, clipped to it, so no letter shifts when it
    // is selected.
    const Rect sel = intersect({a, ty, b - a, lh}, inner);
    fill_rect(out, sel, kHighlightBack, sel);
    draw_text(out, bm, x0, ty, kHighlightText, sel);
  }
  if (!tb.composition().empty()) {
    // A composition in progress is underlined where it stands.
    const int a = x0 + tb.x_of(tb.caret());
    // Counted with utf8::length and not size(), as one character may take several bytes.
    const int b = x0 + tb.x_of(tb.caret() + static_cast<int>(utf8::length(tb.composition())));
    fill_rect(out, {a, ty + lh - line_px(), b - a, line_px()}, tb.ForeColor.get(), inner);
  }
  if (tb.caret_shown()) fill_rect(out, {x0 + tb.x_of(tb.shown_caret()), ty, line_px(), lh}, tb.ForeColor.get(), inner);
}

void Renderer::draw_picture(Raster& out, const Picture& pic, int x, int y, Rect clip) {
  // Keyed by the pixels' address, which works because a picture's pixels stay in place until the
  // program ends. All pixels are scanned once; a single one with alpha below 255 puts the picture
  // on the blending path.
  auto it = opaque_.find(pic.pixels);
  if (it == opaque_.end()) {
    const std::uint32_t* end = pic.pixels + static_cast<std::ptrdiff_t>(pic.width) * pic.height;
    it = opaque_.emplace(pic.pixels, std::all_of(pic.pixels, end, [](std::uint32_t p) { return (p >> 24) == 255; }))
             .first;
  }
  blit_picture(out, pic, x, y, clip, it->second);
}

const Renderer::CachedText& Renderer::label_text(const Label& l, int width_px) {
  const FontSpec f = on_screen(l.Font.get());
  CachedText& cache = text_cache_[&l];
  // Everything that shapes the rendered lines must be compared here, or a label would keep showing
  // old text after a change. Colours are left out because the bitmaps hold only coverage and are
  // tinted when drawn.
  if (cache.caption != l.Caption.get() || !(cache.font == f) || cache.width_px != width_px ||
      cache.wrap != l.WordWrap.get()) {
    cache.caption = l.Caption.get();
    cache.font = f;
    cache.width_px = width_px;
    cache.wrap = l.WordWrap.get();
    cache.lines.clear();
    for (const std::string& line : wrap_words(l.Caption.get(), f, width_px, l.WordWrap.get()))
      cache.lines.push_back(text_engine().render(f, line));
  }
  return cache;
}

const TextBitmap& Renderer::text_line(const FontSpec& font, const std::string& text) {
  // The \x01 separators keep family, style and text from running into each other: bold Verdana at
  // 8.25 with "File" gives "Verdana", "8.250000b" and "File" with one between each.
  std::string key = font.family;
  key += '\x01';
  key += std::to_string(font.size) + (font.bold ? "b" : "") + (font.italic ? "i" : "") + '\x01' + text;
  auto it = line_cache_.find(key);
  // The returned reference lasts only until a later miss empties the cache, so finish drawing with
  // it before asking for another text.
  if (it != line_cache_.end()) return it->second;
  // Typed names and menu captions are few; a bound keeps a long session's typing from piling up.
  if (line_cache_.size() > 256) line_cache_.clear();
  return line_cache_.emplace(std::move(key), text_engine().render(font, text)).first->second;
}

void Renderer::draw_label(const Label& l, Raster& out, Rect r, Rect clip) {
  const Rect cr = intersect(r, clip);
  const bool button = l.BorderStyle.get() == kButtonBorder;
  if (button) {
    // The raised face replaces the background, so a button ignores both Transparent and BackColor.
    raised_button(out, r, clip);
  } else if (!l.Transparent.get()) {
    fill_rect(out, r, l.BackColor.get(), clip);
  }
  const int border = l.BorderStyle.get() != 0 ? 2 * line_px() : 0;
  const Rect inner = inset(r, border);
  const CachedText& text = label_text(l, inner.w);
  int y = inner.y;
  if (button) {
    int height = 0;
    for (const TextBitmap& bm : text.lines) height += bm.height;
    // Only buttons centre their text vertically: two lines of 12 in an inner height of 30 start 3
    // lower. Text that is too tall starts above and is cut at both ends.
    y += (inner.h - height) / 2;
  }
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const TextBitmap& bm = text.lines[i];
    int x = inner.x;
    if (l.Alignment.get() == 2) x = inner.x + (inner.w - bm.width) / 2;
    if (l.Alignment.get() == 1) x = inner.x + inner.w - bm.width;
    // Clipping to the inside of the border keeps long lines from running over it.
    draw_text(out, bm, x, y, l.ForeColor.get(), intersect(inner, cr));
    y += bm.height;
  }
  // Has to follow the background fill, which covers the full rectangle, border included.
  if (l.BorderStyle.get() == 1) sunken_border(out, r, clip);
}

void Renderer::draw_menu(const Form& form, Raster& out) {
  // The menu is always laid out whole; clipping to the raster keeps just what falls into the part
  // being drawn.
  const Rect all = out.bounds();
  fill_rect(out, {0, 0, form.client_width_px(), menu_bar_height(form)}, kFace, all);
  const MenuLayout layout = menu_layout(form);
  const FontSpec font = on_screen(kMenuFont);
  auto caption = [this, &font](const MenuItem& m, Raster& o, Rect r, bool hot, int gutter) {
    int key = -1;
    const std::string text = strip_access_key(m.Caption.get(), key);
    // Disabled is tested first, so a disabled entry stays grey even under the pointer.
    const Color fg = !m.Enabled.get() ? kShadow : hot ? kHighlight : kBlack;
    const TextBitmap& bm = text_line(font, text);
    const int x = r.x + scaled_px(7) + gutter, y = r.y + (r.h - bm.height) / 2;
    if (m.Checked.get()) draw_check_mark(o, r.x + scaled_px(5), r.y + (r.h - scaled_px(7)) / 2, fg, r);
    draw_text(o, bm, x, y, fg, r);
    if (key >= 0) {
      // The underline comes from two prefix widths. For "E&xit", if "E" is 6 wide and "Ex" is 11,
      // it starts at x + 6 and is 5 wide.
      const int ux = x + text_engine().text_width(font, text.substr(0, key));
      const int uw = text_engine().text_width(font, text.substr(0, key + 1)) - (ux - x);
      fill_rect(o, {ux, y + bm.height - 2 * line_px(), uw, line_px()}, fg, r);
    }
  };
  for (std::size_t i = 0; i < layout.titles.size(); ++i) {
    const bool open = static_cast<int>(i) == form.open_menu;
    if (open) fill_rect(out, layout.titles[i].rect, RGB(0, 0, 128), all);
    caption(*layout.titles[i].item, out, layout.titles[i].rect, open, 0);
  }
  // When open_menu matches no visible title, menu_layout leaves the box empty and nothing drops
  // down.
  if (form.open_menu >= 0 && layout.drop.w > 0) {
    raised_button(out, layout.drop, all);
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
      // menu_hot counts the visible entries of the open menu, in the order menu_layout lists them.
      const bool lit = static_cast<int>(i) == form.menu_hot;
      if (lit) fill_rect(out, layout.items[i].rect, RGB(0, 0, 128), all);
      caption(*layout.items[i].item, out, layout.items[i].rect, lit, layout.check_gutter);
    }
  }
}

}  // namespace qorv
