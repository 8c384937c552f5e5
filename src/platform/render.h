// Draws a window as the player sees it (background, drawing, controls, menu bar) into a plain
// pixel buffer. The screen and the scenario runner's PNG shots both use this one renderer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/prop.h"
#include "platform/rect.h"
#include "platform/text.h"

namespace qorv {

class Form;
struct Picture;
class Control;
class Label;
class TextBox;
class MenuItem;

// Pixels of a window's content, or of one part of it: the first pixel stands at (x, y).
struct Raster {
  int x = 0, y = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, opaque
  void resize(int w, int h);          // the whole content, from (0, 0)
  void cover(Rect part);              // that part only (the pixels' memory is kept for the next part)
  Rect bounds() const { return {x, y, width, height}; }
  // The pixel at (px, py) of the content, which must lie within the bounds.
  std::uint32_t* at(int px, int py) {
    return &pixels[static_cast<std::size_t>(py - y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(px - x)];
  }
  const std::uint32_t* at(int px, int py) const { return const_cast<Raster*>(this)->at(px, py); }
};

// Where the menu-bar titles and the items of the open menu stand, in pixels of the whole
// window content (the menu bar is at the top, the client area below it).
struct MenuLayout {
  struct Entry {
    MenuItem* item;
    Rect rect;
  };
  std::vector<Entry> titles;
  std::vector<Entry> items;  // of the open menu
  Rect drop;                 // the drop-down box of the open menu
  int check_gutter = 0;      // room left of the open menu's captions for a check mark
};
MenuLayout menu_layout(const Form& form);
int menu_bar_height(const Form& form);
// The access key of a caption ("&File": 'F'), upper-cased; 0 when it has none.
int access_key(const std::string& caption);

// Where a control stands in the window's client area, in pixels, exactly as the renderer places
// it (a control in a frame from the frame's own rounded place). It draws nothing outside.
Rect control_rect_px(const Control& c);

class Renderer {
 public:
  // The window's content: menu bar (when it has one) above the client area.
  void render(const Form& form, Raster& out);
  // One part of the content (in the same pixels), drawn whole, menus included, into `out`, which
  // is made to cover exactly that part within the content: the pixels are those of the whole
  // content at that place. A window is presented a band at a time, so only a band's pixels are
  // held besides the window's own surface.
  void render_part(const Form& form, Raster& out, Rect part);
  // A part drawn `kBandRows` rows at a time into `band`, each band handed to `take`.
  static constexpr int kBandRows = 32;
  template <class Take>
  void render_bands(const Form& form, Rect part, Raster& band, Take take) {
    if (part.empty()) return;
    for (int y = part.y; y < part.y + part.h; y += kBandRows) {
      render_part(form, band, {part.x, y, part.w, std::min(kBandRows, part.y + part.h - y)});
      take(static_cast<const Raster&>(band));
    }
  }

 private:
  // Text is drawn into bitmaps once and reused until it changes.
  struct CachedText {
    std::string caption;
    FontSpec font;
    int width_px = -1;
    bool wrap = false;
    std::vector<TextBitmap> lines;
  };
  // Background, drawing and controls of the client area, within `clip`.
  void draw_client(const Form& form, Raster& out, Rect client, Rect clip);
  void draw_control(const Form& form, const Control& c, Raster& out, Rect clip, int ox, int oy);
  void draw_label(const Label& l, Raster& out, Rect r, Rect clip);
  void draw_text_box(const TextBox& tb, Raster& out, Rect r, Rect clip);
  void draw_menu(const Form& form, Raster& out);
  void draw_picture(Raster& out, const Picture& pic, int x, int y, Rect clip);
  const CachedText& label_text(const Label& l, int width_px);
  // One line of text in a font (menu captions, text boxes).
  const TextBitmap& text_line(const FontSpec& font, const std::string& text);
  std::unordered_map<const Control*, CachedText> text_cache_;
  std::unordered_map<std::string, TextBitmap> line_cache_;
  // Pictures without a single see-through pixel are copied row by row.
  std::unordered_map<const std::uint32_t*, bool> opaque_;  // by the pictures' pixels
};

// A label with this border style is drawn as a raised push button, its caption centred.
inline constexpr int kButtonBorder = 2;

// Text broken into lines at its line breaks and, with `wrap`, between words so that each line
// fits `width` pixels (a single word longer than that stands alone).
std::vector<std::string> wrap_words(const std::string& text, const FontSpec& font, int width, bool wrap);

// Drawing helpers shared with tests and tools.
void fill_rect(Raster& out, Rect r, Color c, Rect clip);
void draw_text(Raster& out, const TextBitmap& bm, int x, int y, Color c, Rect clip);

}  // namespace qorv
