// Draws a window as the player sees it (background, drawing, controls, menu bar) into a plain
// pixel buffer. The screen and the scenario runner's PNG shots both use this one renderer.
#pragma once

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

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, opaque
  void resize(int w, int h);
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
  // The window's content: menu bar (when it has one) above the client area. With an area (in
  // the content's pixels, within the client area) only that part of `out` is drawn.
  void render(const Form& form, Raster& out, const Rect* area = nullptr);

 private:
  // Text is drawn into bitmaps once and reused until it changes.
  struct CachedText {
    std::string caption;
    FontSpec font;
    int width_px = -1;
    bool wrap = false;
    std::vector<TextBitmap> lines;
  };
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
