// Writes a contact sheet of every built-in picture, four times enlarged with its name beneath,
// so the art can be looked over at a glance.  Usage: art-sheet OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "platform/blend.h"

namespace {

// Two passes build the sheet: main first flows the pictures into rows and records where each one
// goes, which settles the height, then allocates the pixels and draws. Sheet holds the ARGB
// buffer, and both its drawing methods write through put, which clips at the edges. Lettering
// comes from glyph, so the tool needs no font. The finished buffer is wrapped in an SDL surface
// and saved as a PNG, while the placements are listed on standard output.
constexpr int kZoom = 4;
constexpr int kTextZoom = 2;
constexpr int kMargin = 16;
constexpr int kSheetWidth = 1000;
constexpr std::uint32_t kInk = 0xFFE8E8E8;

// 5 x 7 capitals and digits; each row's low five bits, leftmost pixel in bit 4.
std::array<std::uint8_t, 7> glyph(char c) {
  static const std::uint8_t kLetters[26][7] = {
      {14, 17, 17, 31, 17, 17, 17}, {30, 17, 17, 30, 17, 17, 30}, {14, 17, 16, 16, 16, 17, 14},
      {28, 18, 17, 17, 17, 18, 28}, {31, 16, 16, 30, 16, 16, 31}, {31, 16, 16, 30, 16, 16, 16},
      {14, 17, 16, 23, 17, 17, 15}, {17, 17, 17, 31, 17, 17, 17}, {14, 4, 4, 4, 4, 4, 14},
      {7, 2, 2, 2, 2, 18, 12},      {17, 18, 20, 24, 20, 18, 17}, {16, 16, 16, 16, 16, 16, 31},
      {17, 27, 21, 21, 17, 17, 17}, {17, 17, 25, 21, 19, 17, 17}, {14, 17, 17, 17, 17, 17, 14},
      {30, 17, 17, 30, 16, 16, 16}, {14, 17, 17, 17, 21, 18, 13}, {30, 17, 17, 30, 20, 18, 17},
      {15, 16, 16, 14, 1, 1, 30},   {31, 4, 4, 4, 4, 4, 4},       {17, 17, 17, 17, 17, 17, 14},
      {17, 17, 17, 17, 17, 10, 4},  {17, 17, 17, 21, 21, 21, 10}, {17, 17, 10, 4, 10, 17, 17},
      {17, 17, 17, 10, 4, 4, 4},    {31, 1, 2, 4, 8, 16, 31}};
  static const std::uint8_t kDigits[10][7] = {
      {14, 17, 19, 21, 25, 17, 14}, {4, 12, 4, 4, 4, 4, 14},    {14, 17, 1, 2, 4, 8, 31},   {31, 2, 4, 2, 1, 17, 14},
      {2, 6, 10, 18, 31, 2, 2},     {31, 16, 30, 1, 1, 17, 14}, {6, 8, 16, 30, 17, 17, 14}, {31, 1, 2, 4, 8, 8, 8},
      {14, 17, 17, 14, 17, 17, 14}, {14, 17, 17, 15, 1, 2, 12}};
  // Starts all blank, so a character that is neither letter nor digit draws nothing but still
  // takes up its place in the text.
  std::array<std::uint8_t, 7> rows{};
  // Small letters share the capitals' shapes. The cast matters because toupper is undefined for
  // negative char values other than EOF.
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::uint8_t* src = nullptr;
  if (u >= 'A' && u <= 'Z') src = kLetters[u - 'A'];
  if (u >= '0' && u <= '9') src = kDigits[u - '0'];
  if (src != nullptr) std::copy(src, src + 7, rows.begin());
  return rows;
}

struct Sheet {
  int width;
  int height;
  std::vector<std::uint32_t> pixels;

  void put(int x, int y, std::uint32_t argb) {
    // Widened before multiplying so that the index is not computed in int.
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y) * width + x] = argb;
  }

  void text(int x, int y, const std::string& s) {
    for (char c : s) {
      const auto rows = glyph(c);
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
          // The shift binds tighter than the &, so column 0 tests bit 4 and column 4 tests bit 0.
          if ((rows[row] >> (4 - col) & 1) == 0) continue;
          // One counter walks the enlarged dot: with a zoom of 2, k = 3 lands at offset 1,1.
          for (int k = 0; k < kTextZoom * kTextZoom; ++k) {
            put(x + col * kTextZoom + k % kTextZoom, y + row * kTextZoom + k / kTextZoom, kInk);
          }
        }
      }
      // Five columns and a blank one, 12 pixels a character; text_width must use the same step or
      // labels overrun their cells.
      x += 6 * kTextZoom;
    }
  }

  // The picture enlarged over a dark checkerboard, so clear pixels show as checks.
  void picture(int x, int y, const qorv::art::Picture& p) {
    for (int py = 0; py < p.height * kZoom; ++py) {
      for (int px = 0; px < p.width * kZoom; ++px) {
        // Checks are 8 sheet pixels wide, two picture pixels at this zoom.
        const bool check = ((px / 8) + (py / 8)) % 2 == 0;
        const std::uint32_t under = check ? 0xFF262626u : 0xFF101010u;
        const std::uint32_t over = p.at(px / kZoom, py / kZoom);
        put(x + px, y + py, qorv::blend(under, over, over >> 24));
      }
    }
  }
};

int text_width(const std::string& s) { return static_cast<int>(s.size()) * 6 * kTextZoom; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: art-sheet OUT.png\n");
    return 2;
  }
  struct Place {
    const qorv::art::Picture* picture;
    int x;
    int y;
  };
  std::vector<Place> places;
  int x = kMargin;
  int y = kMargin;
  int row_height = 0;
  // 20 pixels: 14 of lettering, the 4 left above it when drawing, and 2 below.
  const int label_height = 7 * kTextZoom + 6;
  for (const std::string& name : qorv::art::picture_names()) {
    const qorv::art::Picture* p = qorv::art::find_picture(name);
    const int cell_w = std::max(p->width * kZoom, text_width(name));
    const int cell_h = p->height * kZoom + label_height;
    // A cell 100 wide at x = 900 would end at 1000, past the limit of 984, so it opens a new row.
    // The second test keeps a cell wider than the sheet from leaving an empty row behind; its
    // overhang is clipped.
    if (x + cell_w > kSheetWidth - kMargin && x > kMargin) {
      x = kMargin;
      y += row_height + kMargin;
      row_height = 0;
    }
    places.push_back({p, x, y});
    x += cell_w + kMargin;
    row_height = std::max(row_height, cell_h);
  }

  // y is still the top of the last row, so that row's height is added here.
  Sheet sheet{kSheetWidth, y + row_height + kMargin, {}};
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, 0xFF404048);
  int order = 0;
  for (const Place& place : places) {
    sheet.picture(place.x, place.y, *place.picture);
    sheet.text(place.x, place.y + place.picture->height * kZoom + 4, place.picture->name);
    std::printf("%2d %-12s %3d x %-3d at %d,%d\n", ++order, place.picture->name.c_str(), place.picture->width,
                place.picture->height, place.x, place.y);
  }

  // The surface borrows these pixels rather than copying them, so the sheet must outlive it. The
  // pitch is in bytes, four to a pixel.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(sheet.pixels.data(), sheet.width, sheet.height, 32,
                                                            sheet.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr || IMG_SavePNG(surface, argv[1]) != 0) {
    std::fprintf(stderr, "art-sheet: cannot write %s: %s\n", argv[1], SDL_GetError());
    if (surface != nullptr) SDL_FreeSurface(surface);
    return 1;
  }
  SDL_FreeSurface(surface);
  return 0;
}
