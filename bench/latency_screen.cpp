// Reading the server's screen: a window's pixels, a picture of them, hashes of its columns.
#include "latency_screen.h"

#include <cstdio>

namespace latency {

// Neither this nor Screen::pixel checks bounds, so the area must lie wholly on the screen. The
// server may draw during the copy, so the rows can come from different moments.
Image grab(const Screen& screen, const Area& area) {
  Image image{area.width, area.height, {}};
  image.pixels.resize(static_cast<std::size_t>(area.width) * area.height);
  // The mask clears the top byte: 0xFF203020 is stored as 0x203020.
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x)
      image.pixels[static_cast<std::size_t>(y) * area.width + x] = screen.pixel(area.x + x, area.y + y) & 0xFFFFFFu;
  return image;
}

void write_ppm(const Image& image, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6 %d %d 255\n", image.width, image.height);
  for (std::uint32_t p : image.pixels) {
    // Red goes first: 0xC08000 is written as the bytes C0, 80, 00.
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

void hash_columns(const Screen& screen, const Area& area, const Paddle& paddle, const std::vector<int>& columns,
                  std::vector<std::uint64_t>& out) {
  // out[k] belongs to columns[k]; whatever the caller's vector held before is dropped.
  out.assign(columns.size(), latency::kHashSeed);
  // Going row by row advances all the hashes together, yet each still takes its own column's
  // pixels from top to bottom.
  for (int y = paddle.top; y < paddle.bottom; ++y)
    for (std::size_t k = 0; k < columns.size(); ++k)
      out[k] = latency::mix_pixel(out[k], screen.pixel(area.x + columns[k], area.y + y));
}

}  // namespace latency
