// Text through SDL_ttf, with the game's font families ("Verdana", "Comic Sans MS") found by
// fontconfig, or their metric look-alikes (DejaVu Sans, Comic Neue) where they are missing.
// Letters the asked font lacks (a name in Chinese, Greek in Comic Neue) are drawn with a font
// fontconfig finds for them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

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
  // A stretch of the text drawn with one font.
  struct Run {
    std::string_view text;
    _TTF_Font* font;
  };
  // The text cut where the font changes; one run in the asked font when it has every letter.
  const std::vector<Run>& runs(const FontSpec& wanted, std::string_view text);
  // Whether the font has every printable ASCII letter (asked once per font).
  bool has_ascii(_TTF_Font* f);
  // The font, at the asked size and style, that draws a letter the asked font lacks; nullptr
  // when no installed font has it.
  _TTF_Font* fallback(const FontSpec& wanted, char32_t letter);
  _TTF_Font* open_fallback(std::size_t face, const FontSpec& wanted);
  // Opens a face of a font file at a pixel size, reading it from memory (see mapped_).
  _TTF_Font* open_face(const std::string& file, int px, int index);

  std::map<std::tuple<std::string, int, bool, bool>, _TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, bool, bool, std::string>, int> widths_;
  std::unordered_map<_TTF_Font*, bool> ascii_;
  // Fonts found for missing letters: file, face index and own style, in the order found.
  struct Face {
    std::string file;
    int index = 0;
    bool bold = false, italic = false;
  };
  std::vector<Face> faces_;
  std::unordered_map<char32_t, int> face_of_;  // letter -> faces_ index, -1: no font has it
  std::map<std::tuple<std::size_t, int, bool, bool>, _TTF_Font*> fallback_fonts_;
  std::vector<Run> runs_;
  // Font files mapped into memory, each once for all its sizes and styles. Read through a file,
  // FreeType seeks before every read, so each glyph loaded cost system calls: much of the first
  // frame's text. Unmapped after the fonts close.
  struct Mapped {
    const void* data;
    std::size_t size;
  };
  std::map<std::string, Mapped> mapped_;
};

// Starts finding the font files of the game's families on a second thread, so that the first
// frame does not wait for fontconfig; text drawn meanwhile waits for it. Call it before the display
// is opened, once the environment is settled: the thread reads the environment, and keeps a locale
// of its own while opening the display switches the program's for a moment.
void start_font_lookup();

}  // namespace qorv
