// SDL_ttf text with fontconfig font lookup.
#include "platform/sdl/ttf_text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <vector>

namespace qorv {

namespace {

// Families to try for each family the game asks for, best first.
std::vector<std::string> candidates(const std::string& family) {
  if (family == "Comic Sans MS") return {"Comic Sans MS", "Comic Neue", "Comic Relief", "DejaVu Sans"};
  if (family == "Verdana") return {"Verdana", "DejaVu Sans", "Bitstream Vera Sans"};
  return {family, "DejaVu Sans"};
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// What fontconfig chose for a family and style: the file, and whether it has that style itself.
struct FontChoice {
  std::string path;
  bool exact_style = false;
};

FontChoice look_up(const std::string& family, bool bold, bool italic) {
  static bool ready = FcInit() == FcTrue;
  if (!ready) return {};
  for (const std::string& name : candidates(family)) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) continue;
    FcChar8* file = nullptr;
    FcChar8* got_family = nullptr;
    int weight = 0, slant = 0;
    FontChoice choice;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &got_family) == FcResultMatch) {
      // Take the match only when it is the family asked for; else try the next look-alike.
      if (lower(reinterpret_cast<const char*>(got_family)) == lower(name) || name == candidates(family).back()) {
        choice.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        choice.exact_style = ((weight >= FC_WEIGHT_BOLD) == bold) && ((slant != FC_SLANT_ROMAN) == italic);
      }
    }
    FcPatternDestroy(match);
    if (!choice.path.empty()) return choice;
  }
  return {};
}

// Every size of a family and style is one file: fontconfig is asked once for each.
using ChoiceKey = std::tuple<std::string, bool, bool>;

// Reading fontconfig's configuration and matching takes longer than anything else before the
// first frame but the drawing of the pictures; start_font_lookup() does it on a second core for
// the families the game asks for. Until that has finished only its thread touches `made`, and the
// program's end waits for it before `made` goes away.
struct FontChoices {
  std::map<ChoiceKey, FontChoice> made;
  std::future<void> early;
  FontChoices() = default;
  FontChoices(const FontChoices&) = delete;
  FontChoices& operator=(const FontChoices&) = delete;
  ~FontChoices() {
    if (early.valid()) early.wait();
  }
};

FontChoices& font_choices() {
  static FontChoices c;
  return c;
}

const FontChoice& choice(const std::string& family, bool bold, bool italic) {
  FontChoices& c = font_choices();
  if (c.early.valid()) c.early.get();
  ChoiceKey key{family, bold, italic};
  auto it = c.made.find(key);
  if (it == c.made.end()) it = c.made.emplace(key, look_up(family, bold, italic)).first;
  return it->second;
}

}  // namespace

void start_font_lookup() {
  FontChoices& c = font_choices();
  if (c.early.valid()) return;
  c.early = std::async(std::launch::async, [&made = c.made] {
    for (const char* family : {"Verdana", "Comic Sans MS"})
      for (bool bold : {false, true})
        for (bool italic : {false, true}) made.emplace(ChoiceKey{family, bold, italic}, look_up(family, bold, italic));
  });
}

std::string TtfTextEngine::font_file(const std::string& family, bool bold, bool italic, bool* exact_style) {
  const FontChoice& c = choice(family, bold, italic);
  if (exact_style && !c.path.empty()) *exact_style = c.exact_style;
  return c.path;
}

TtfTextEngine::TtfTextEngine() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    std::fprintf(stderr, "qorv2000: text cannot be drawn: %s\n", TTF_GetError());
    std::exit(1);
  }
}

TtfTextEngine::~TtfTextEngine() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* TtfTextEngine::font(const FontSpec& wanted) {
  // Point sizes at 96 dots per inch.
  const int px = std::max(1, static_cast<int>(std::lround(wanted.size * 96.0f / 72.0f)));
  const auto key = std::make_tuple(wanted.family, px, wanted.bold, wanted.italic);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  bool exact = false;
  const std::string file = font_file(wanted.family, wanted.bold, wanted.italic, &exact);
  TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
  if (!f) {
    std::fprintf(stderr, "qorv2000: no font for \"%s\" (install fonts-dejavu-core)\n", wanted.family.c_str());
    std::exit(1);
  }
  if (!exact) TTF_SetFontStyle(f, (wanted.bold ? TTF_STYLE_BOLD : 0) | (wanted.italic ? TTF_STYLE_ITALIC : 0));
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_.emplace(key, f);
  return f;
}

int TtfTextEngine::line_height(const FontSpec& wanted) { return TTF_FontHeight(font(wanted)); }

int TtfTextEngine::text_width(const FontSpec& wanted, std::string_view text) {
  if (text.empty()) return 0;
  const auto key = std::make_tuple(wanted.family, static_cast<int>(wanted.size * 100), wanted.bold, wanted.italic, std::string(text));
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  int w = 0, h = 0;
  TTF_SizeUTF8(font(wanted), std::string(text).c_str(), &w, &h);
  if (widths_.size() > 4096) widths_.clear();
  widths_.emplace(key, w);
  return w;
}

TextBitmap TtfTextEngine::render(const FontSpec& wanted, std::string_view text) {
  TextBitmap bm;
  bm.height = line_height(wanted);
  if (text.empty()) return bm;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font(wanted), std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return bm;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return bm;
  bm.width = argb->w;
  bm.height = argb->h;
  bm.coverage.resize(static_cast<std::size_t>(bm.width) * bm.height);
  for (int y = 0; y < bm.height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < bm.width; ++x) bm.coverage[static_cast<std::size_t>(y) * bm.width + x] = static_cast<std::uint8_t>(row[x] >> 24);
  }
  SDL_FreeSurface(argb);
  return bm;
}

}  // namespace qorv
