// Text through SDL_ttf, with the game's font families ("Verdana", "Comic Sans MS") found by
// fontconfig, or their metric look-alikes (DejaVu Sans, Comic Neue) where they are missing.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/text.h"

struct _TTF_Font;

namespace qorv {

class TtfTextEngine : public TextEngine {
 public:
  TtfTextEngine();
  ~TtfTextEngine() override;
  int line_height(const FontSpec& font) override;
  int text_width(const FontSpec& font, std::string_view text) override;
  TextBitmap render(const FontSpec& font, std::string_view text) override;

  // The file fontconfig chose for a family, for the README and tests.
  static std::string font_file(const std::string& family, bool bold, bool italic, bool* exact_style = nullptr);

 private:
  _TTF_Font* font(const FontSpec& wanted);
  std::map<std::tuple<std::string, int, bool, bool>, _TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, bool, bool, std::string>, int> widths_;
};

// Starts finding the font files of the game's families on a second thread, so that the first
// frame does not wait for fontconfig; text drawn meanwhile waits for it. Call it once the display
// is open (opening it briefly switches the locale, which fontconfig reads).
void start_font_lookup();

}  // namespace qorv
