// The one alpha blend: a colour laid over an opaque pixel with a coverage from 0 (none of it) to
// 255 (all of it), each channel rounded to the nearest. Text, see-through pictures and printing on
// a drawing surface all mix by it, so the same ink on the same ground gives the same pixel.
#pragma once

#include <cstdint>

namespace qorv {

// `under` and `over` as 0xAARRGGBB (the alpha bytes are not read); the result is opaque.
inline std::uint32_t blend(std::uint32_t under, std::uint32_t over, unsigned alpha) {
  const auto mix = [alpha, under, over](int shift) {
    const std::uint32_t o = (over >> shift) & 0xFF, u = (under >> shift) & 0xFF;
    return ((o * alpha + u * (255 - alpha) + 127) / 255) << shift;
  };
  return 0xFF000000u | mix(16) | mix(8) | mix(0);
}

}  // namespace qorv
