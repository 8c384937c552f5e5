// The five level layouts: where each of the fifty playable bricks stands and which brick texture
// it wears, plus the thirteen hidden template bricks the textures are copied from.
#pragma once

#include <array>
#include <span>

namespace qorv::levels {

inline constexpr int kLevelCount = 5;
inline constexpr int kBricksPerLevel = 50;
inline constexpr int kFirstTemplate = 50;  // block(50)..block(62) hold the textures
inline constexpr int kTemplateCount = 13;
inline constexpr float kBrickWidth = 735.0f;  // 49 x 24 pixels, never scaled
inline constexpr float kBrickHeight = 360.0f;

// A brick's Left and Top in twips within the play field's client area.
struct BrickPlace {
  float left;
  float top;
};

// Bricks first..last (both included) wear the picture of block(template_brick).
struct TextureRange {
  int first;
  int last;
  int template_brick;
};

// One of the hidden bricks below the client area whose picture is a level's texture.
struct TemplateBrick {
  int index;  // block(index)
  float left;
  float top;
  const char* picture;  // "textureN" for block(N)
};

using Layout = std::array<BrickPlace, kBricksPerLevel>;

// True for the levels that have a layout, 1 to 5.
bool is_layout_level(int level);

// Positions of block(0)..block(49) on `level`; `level` must be a layout level.
const Layout& positions(int level);

// The level's texture ranges in the order the loader applies them; a later range overrides an
// earlier one. Empty for a level without a layout.
std::span<const TextureRange> texture_ranges(int level);

// block(50)..block(62) in index order.
const std::array<TemplateBrick, kTemplateCount>& template_bricks();

// The bricks that stand in the level's layout but stay hidden, out of play: the two right-hand
// bricks of level 4's ground row. Empty for the other levels.
std::span<const int> bricks_out_of_play(int level);

// How many bricks a level starts with in play: 50, or 48 on level 4.
int bricks_in_play(int level);

// Levels 2 and 4 make each brick visible before moving it; the others move it first.
bool shows_before_move(int level);

}  // namespace qorv::levels
