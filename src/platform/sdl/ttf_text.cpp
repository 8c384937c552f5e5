// SDL_ttf text with fontconfig font lookup.
#include "platform/sdl/ttf_text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <locale.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/utf8.h"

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

bool fontconfig_ready() {
  static bool ready = FcInit() == FcTrue;
  return ready;
}

FontChoice look_up(const std::string& family, bool bold, bool italic) {
  if (!fontconfig_ready()) return {};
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

// Point sizes at 96 dots per inch.
int pixel_size(const FontSpec& wanted) {
  return std::max(1, static_cast<int>(std::lround(wanted.size * 96.0f / 72.0f)));
}

// An installed font that has the letter, as near to the asked family and style as fontconfig
// finds. Bitmap-only and colour fonts are left out: letters are drawn as coverage at any size.
struct FoundFace {
  std::string file;
  int index = 0;
  bool bold = false, italic = false;
};
std::optional<FoundFace> find_face(const std::string& family, bool bold, bool italic, char32_t letter) {
  if (!fontconfig_ready()) return {};
  FcPattern* pat = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, letter);
  FcPatternAddCharSet(pat, FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
  FcPatternDestroy(pat);
  std::optional<FoundFace> found;
  for (int i = 0; set && i < set->nfont && !found; ++i) {
    FcPattern* f = set->fonts[i];
    FcCharSet* has = nullptr;
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse, colour = FcFalse;
    if (FcPatternGetCharSet(f, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, letter)) continue;
    if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcPatternGetBool(f, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
    if (FcPatternGetBool(f, FC_COLOR, 0, &colour) == FcResultMatch && colour) continue;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(f, FC_INDEX, 0, &index);
    FcPatternGetInteger(f, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(f, FC_SLANT, 0, &slant);
    found = FoundFace{reinterpret_cast<const char*>(file), index, weight >= FC_WEIGHT_BOLD, slant != FC_SLANT_ROMAN};
  }
  if (set) FcFontSetDestroy(set);
  return found;
}

// The letters of one run as coverage: SDL_ttf draws white on transparent, the alpha is the
// coverage.
TextBitmap coverage_of(TTF_Font* font, std::string_view text) {
  TextBitmap bm;
  bm.height = TTF_FontHeight(font);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return bm;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return bm;
  bm.width = argb->w;
  bm.height = argb->h;
  bm.coverage.resize(static_cast<std::size_t>(bm.width) * bm.height);
  for (int y = 0; y < bm.height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < bm.width; ++x)
      bm.coverage[static_cast<std::size_t>(y) * bm.width + x] = static_cast<std::uint8_t>(row[x] >> 24);
  }
  SDL_FreeSurface(argb);
  return bm;
}

int advance_of(TTF_Font* font, std::string_view text) {
  int w = 0, h = 0;
  TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
  return w;
}

}  // namespace

void start_font_lookup() {
  FontChoices& c = font_choices();
  if (c.early.valid()) return;
  c.early = std::async(std::launch::async, [&made = c.made] {
    // SDL switches the program's locale for a moment while it opens the display, which may be
    // happening now; this thread reads fontconfig's files in a locale of its own, the one the
    // program keeps ("C").
    const locale_t own = newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t before = own ? uselocale(own) : locale_t{};
    for (const char* family : {"Verdana", "Comic Sans MS"})
      for (bool bold : {false, true})
        for (bool italic : {false, true}) made.emplace(ChoiceKey{family, bold, italic}, look_up(family, bold, italic));
    if (own) {
      uselocale(before);
      freelocale(own);
    }
  });
}

std::string TtfTextEngine::font_file(const std::string& family, bool bold, bool italic, bool* exact_style) {
  const FontChoice& c = choice(family, bold, italic);
  if (exact_style && !c.path.empty()) *exact_style = c.exact_style;
  return c.path;
}

TtfTextEngine::TtfTextEngine() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    throw ProgramEnd{1, std::string("qorv2000: text cannot be drawn: ") + TTF_GetError() + "\n"};
}

TtfTextEngine::~TtfTextEngine() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  for (auto& [key, f] : fallback_fonts_)
    if (f) TTF_CloseFont(f);
  for (auto& [file, m] : mapped_)
    if (m.data) ::munmap(const_cast<void*>(m.data), m.size);
  TTF_Quit();
}

TTF_Font* TtfTextEngine::open_face(const std::string& file, int px, int index) {
  auto it = mapped_.find(file);
  if (it == mapped_.end()) {
    Mapped m{nullptr, 0};
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size <= INT_MAX) {
      void* data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (data != MAP_FAILED) m = {data, static_cast<std::size_t>(info.st_size)};
    }
    if (fd >= 0) ::close(fd);
    it = mapped_.emplace(file, m).first;
  }
  const Mapped& m = it->second;
  // A file that cannot be mapped is read the usual way.
  if (!m.data) return TTF_OpenFontIndex(file.c_str(), px, index);
  SDL_RWops* rw = SDL_RWFromConstMem(m.data, static_cast<int>(m.size));
  return rw ? TTF_OpenFontIndexRW(rw, 1, px, index) : nullptr;
}

TTF_Font* TtfTextEngine::font(const FontSpec& wanted) {
  const int px = pixel_size(wanted);
  const auto key = std::make_tuple(wanted.family, px, wanted.bold, wanted.italic);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  bool exact = false;
  const std::string file = font_file(wanted.family, wanted.bold, wanted.italic, &exact);
  TTF_Font* f = file.empty() ? nullptr : open_face(file, px, 0);
  if (!f) throw ProgramEnd{1, "qorv2000: no font for \"" + wanted.family + "\" (install fonts-dejavu-core)\n"};
  if (!exact) TTF_SetFontStyle(f, (wanted.bold ? TTF_STYLE_BOLD : 0) | (wanted.italic ? TTF_STYLE_ITALIC : 0));
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_.emplace(key, f);
  return f;
}

bool TtfTextEngine::has_ascii(TTF_Font* f) {
  auto it = ascii_.find(f);
  if (it != ascii_.end()) return it->second;
  bool all = true;
  for (char32_t c = 0x20; c < 0x7F && all; ++c) all = TTF_GlyphIsProvided32(f, c) != 0;
  return ascii_.emplace(f, all).first->second;
}

TTF_Font* TtfTextEngine::open_fallback(std::size_t face, const FontSpec& wanted) {
  const int px = pixel_size(wanted);
  const auto key = std::make_tuple(face, px, wanted.bold, wanted.italic);
  auto it = fallback_fonts_.find(key);
  if (it != fallback_fonts_.end()) return it->second;
  const Face& fc = faces_[face];
  TTF_Font* f = open_face(fc.file, px, fc.index);
  if (f) {
    // A face without the asked style of its own gets it drawn (most fonts for other scripts come
    // in one weight).
    TTF_SetFontStyle(
        f, (wanted.bold && !fc.bold ? TTF_STYLE_BOLD : 0) | (wanted.italic && !fc.italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  }
  fallback_fonts_.emplace(key, f);
  return f;
}

TTF_Font* TtfTextEngine::fallback(const FontSpec& wanted, char32_t letter) {
  auto it = face_of_.find(letter);
  if (it == face_of_.end()) {
    int face = -1;
    // A font found for an earlier letter usually has its neighbours too (a name in one script).
    for (std::size_t k = 0; k < faces_.size() && face < 0; ++k) {
      TTF_Font* f = open_fallback(k, wanted);
      if (f && TTF_GlyphIsProvided32(f, letter)) face = static_cast<int>(k);
    }
    if (face < 0) {
      if (auto found = find_face(wanted.family, wanted.bold, wanted.italic, letter)) {
        auto same = std::find_if(faces_.begin(), faces_.end(),
                                 [&](const Face& f) { return f.file == found->file && f.index == found->index; });
        if (same == faces_.end()) {
          faces_.push_back({found->file, found->index, found->bold, found->italic});
          same = faces_.end() - 1;
        }
        const auto k = static_cast<std::size_t>(same - faces_.begin());
        TTF_Font* f = open_fallback(k, wanted);
        if (f && TTF_GlyphIsProvided32(f, letter)) face = static_cast<int>(k);
      }
    }
    it = face_of_.emplace(letter, face).first;
  }
  return it->second < 0 ? nullptr : open_fallback(static_cast<std::size_t>(it->second), wanted);
}

const std::vector<TtfTextEngine::Run>& TtfTextEngine::runs(const FontSpec& wanted, std::string_view text) {
  TTF_Font* primary = font(wanted);
  runs_.clear();
  // The common case: plain ASCII in a font that has all of it, one run without looking further.
  if (has_ascii(primary) &&
      std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    runs_.push_back({text, primary});
    return runs_;
  }
  TTF_Font* current = primary;
  std::size_t start = 0;
  for (std::size_t i = 0, n = 1; i < text.size(); i += n) {
    const char32_t letter = utf8::decode(text, i, n);
    TTF_Font* f = primary;
    // Control characters and letters no font has stay with the asked font (which draws its box).
    if (letter >= 0x20 && !TTF_GlyphIsProvided32(primary, letter))
      if (TTF_Font* other = fallback(wanted, letter)) f = other;
    if (f != current) {
      if (i > start) runs_.push_back({text.substr(start, i - start), current});
      start = i;
      current = f;
    }
  }
  runs_.push_back({text.substr(start), current});
  return runs_;
}

int TtfTextEngine::line_height(const FontSpec& wanted) { return TTF_FontHeight(font(wanted)); }

int TtfTextEngine::text_width(const FontSpec& wanted, std::string_view text) {
  if (text.empty()) return 0;
  const auto key = std::make_tuple(wanted.family, static_cast<int>(wanted.size * 100), wanted.bold, wanted.italic,
                                   std::string(text));
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  int w = 0;
  for (const Run& r : runs(wanted, text)) w += advance_of(r.font, r.text);
  if (widths_.size() > 4096) widths_.clear();
  widths_.emplace(key, w);
  return w;
}

TextBitmap TtfTextEngine::render(const FontSpec& wanted, std::string_view text) {
  TTF_Font* primary = font(wanted);
  if (text.empty()) {
    TextBitmap bm;
    bm.height = TTF_FontHeight(primary);
    return bm;
  }
  const std::vector<Run>& rs = runs(wanted, text);
  if (rs.size() == 1 && rs[0].font == primary) return coverage_of(primary, text);
  // Runs in several fonts side by side on the asked font's baseline, in a line of its height.
  struct Part {
    TextBitmap letters;
    int x, dy;
  };
  std::vector<Part> parts;
  TextBitmap bm;
  bm.height = TTF_FontHeight(primary);
  int x = 0;
  for (const Run& r : rs) {
    parts.push_back({coverage_of(r.font, r.text), x, TTF_FontAscent(primary) - TTF_FontAscent(r.font)});
    bm.width = std::max(x + parts.back().letters.width, bm.width);
    x += advance_of(r.font, r.text);
  }
  bm.width = std::max(bm.width, x);
  bm.coverage.assign(static_cast<std::size_t>(bm.width) * bm.height, 0);
  for (const Part& p : parts) {
    for (int y = std::max(0, -p.dy); y < p.letters.height && y + p.dy < bm.height; ++y)
      for (int px = 0; px < p.letters.width; ++px) {
        std::uint8_t& d = bm.coverage[static_cast<std::size_t>(y + p.dy) * bm.width + p.x + px];
        d = std::max(d, p.letters.coverage[static_cast<std::size_t>(y) * p.letters.width + px]);
      }
  }
  return bm;
}

}  // namespace qorv
