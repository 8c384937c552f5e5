// Text measuring and drawing, provided by the backend (both backends share one implementation),
// so that labels, printed text and text metrics look and measure the same everywhere.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/prop.h"

namespace qorv {

// Coverage of the letters, 0 to 255, one byte a pixel, row by row.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

class TextEngine {
 public:
  virtual ~TextEngine() = default;
  // Height of one line of text in pixels.
  virtual int line_height(const FontSpec& font) = 0;
  virtual int text_width(const FontSpec& font, std::string_view text) = 0;
  // The letters of one line, line_height high.
  virtual TextBitmap render(const FontSpec& font, std::string_view text) = 0;
};

// The font as the screen draws it: its points at the display's scale. Text is measured for the
// game's own layouts (TextWidth, a message box) at 1x, so that they are the same at every scale,
// and drawn with the font on screen.
FontSpec on_screen(const FontSpec& font);

TextEngine& text_engine();
void set_text_engine(TextEngine* engine);
bool text_engine_ready();

}  // namespace qorv
