// Structural checks on the level layout tables: brick grid, overlaps, the figures of levels 1
// and 4, and the textures each level ends up with.
#include "levels/layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qorv::levels {
namespace {

// A brick at left 8040 ends at 8775, 15 twips past this width, while one at 7920, the grid step
// before, ends at 8655 and fits.
constexpr float kClientWidth = 8760.0f;

float right(const BrickPlace& p) { return p.left + kBrickWidth; }
float bottom(const BrickPlace& p) { return p.top + kBrickHeight; }

// Width and height of the rectangle two bricks share (zero or less when they don't meet).
std::pair<float, float> overlap(const BrickPlace& a, const BrickPlace& b) {
  // The inner edges are subtracted: the smaller right minus the larger left, and the same
  // downwards. Bricks at lefts 0 and 720 on one row give 735 - 720 = 15 across and the full 360
  // down. A gap comes out negative and touching edges give 0, so callers must check that both
  // parts are positive.
  return {std::min(right(a), right(b)) - std::max(a.left, b.left),
          std::min(bottom(a), bottom(b)) - std::max(a.top, b.top)};
}

// What the loader's texture pass leaves on bricks 0..49.
std::array<int, kBricksPerLevel> applied_textures(int level) {
  // No template has the number -1, so a brick that no range covers stays recognisable and fails
  // the comparison with the expected textures.
  std::array<int, kBricksPerLevel> worn{};
  worn.fill(-1);
  // Ranges are applied in table order and include both ends, so a later range overwrites an
  // earlier one. The at() call throws on a brick number outside the array instead of writing past
  // it.
  for (const TextureRange& r : texture_ranges(level))
    for (int b = r.first; b <= r.last; ++b) worn.at(static_cast<std::size_t>(b)) = r.template_brick;
  return worn;
}

// The parameter is the level number, counted from 1.
class LayoutLevel : public ::testing::TestWithParam<int> {};

TEST_P(LayoutLevel, PositionsLieOnTheGridInsideTheField) {
  for (int b = 0; b < kBricksPerLevel; ++b) {
    SCOPED_TRACE(b);
    const BrickPlace& p = positions(GetParam())[static_cast<std::size_t>(b)];
    // The cast drops any fraction before the remainder is taken, so a left of 120.5 would pass
    // here. The whole-number comparisons further down catch that case.
    EXPECT_EQ(static_cast<int>(p.left) % 120, 0);
    EXPECT_EQ(static_cast<int>(p.top) % 120, 0);
    EXPECT_EQ(p.left, static_cast<float>(static_cast<int>(p.left)));
    EXPECT_EQ(p.top, static_cast<float>(static_cast<int>(p.top)));
    EXPECT_GE(p.left, 0.0f);
    EXPECT_GE(p.top, 0.0f);
    // Only the lower edge is bounded here. The right edge has its own test, because some bricks of
    // levels 1 and 3 reach past it.
    EXPECT_LE(bottom(p), 4800.0f);
  }
}

TEST_P(LayoutLevel, OverlappingBricksShareOnlyOnePixelAcross) {
  const Layout& places = positions(GetParam());
  for (int a = 0; a < kBricksPerLevel; ++a) {
    // Starting at a + 1 takes each pair once and never compares a brick with itself.
    for (int b = a + 1; b < kBricksPerLevel; ++b) {
      const BrickPlace& pa = places[static_cast<std::size_t>(a)];
      const BrickPlace& pb = places[static_cast<std::size_t>(b)];
      SCOPED_TRACE(testing::Message() << "bricks " << a << " and " << b);
      EXPECT_FALSE(pa.left == pb.left && pa.top == pb.top) << "same place";
      auto [across, down] = overlap(pa, pb);
      // Side by side they stand 720 apart; one above the other they touch at most.
      if (across > 0 && down > 0) {
        // Exact comparison of floats is sound here because whole twips of this size are held
        // without rounding. Bricks stacked edge to edge have a down of 0 and never get this far.
        EXPECT_EQ(across, 15.0f);
      }
    }
  }
}

TEST_P(LayoutLevel, OnlyTheKnownBricksReachPastTheRightEdge) {
  const int level = GetParam();
  const std::set<int> expected = level == 1   ? std::set<int>{47, 48, 49}
                                 : level == 3 ? std::set<int>{41}
                                              : std::set<int>{};
  std::set<int> past_edge;
  const Layout& places = positions(level);
  for (int b = 0; b < kBricksPerLevel; ++b) {
    const BrickPlace& p = places[static_cast<std::size_t>(b)];
    if (right(p) > kClientWidth) {
      past_edge.insert(b);
      // 8040 is the first grid column whose bricks pass the edge, so an offender can stick out by
      // 15 twips and no more.
      EXPECT_EQ(p.left, 8040.0f) << "brick " << b;
      EXPECT_EQ(right(p), 8775.0f) << "brick " << b;
    }
  }
  // Comparing whole sets fails both when a listed brick moves inside and when another one moves
  // out.
  EXPECT_EQ(past_edge, expected);
}

TEST(LevelLayouts, LowestBrickEdgeIsLevelFiveBrick39) {
  std::vector<std::pair<int, int>> lowest;  // level, brick
  for (int level = 1; level <= kLevelCount; ++level)
    for (int b = 0; b < kBricksPerLevel; ++b)
      if (bottom(positions(level)[static_cast<std::size_t>(b)]) == 4800.0f) lowest.emplace_back(level, b);
  // One exact match over all levels shows that the 4800 limit in the grid test is reached, and by
  // a single brick: 4440 + 360.
  EXPECT_EQ(lowest, (std::vector<std::pair<int, int>>{{5, 39}}));
  EXPECT_EQ(positions(5)[39].top, 4440.0f);
}

TEST(LevelLayouts, LevelOneSpellsQorvInsideAFrame) {
  struct Letter {
    char name;
    int first, last;
    float min_left, max_right;
  };
  // The extents run from the leftmost brick's left to the rightmost brick's right, so Q ends at
  // 1680 + 735 = 2415. Each letter starts 225 twips after the one before it ends.
  const Letter letters[] = {
      {'Q', 0, 7, 840, 2415}, {'O', 8, 15, 2640, 4215}, {'R', 16, 24, 4440, 6015}, {'V', 25, 33, 6240, 7935}};
  // The rows are 360 apart, exactly one brick height, so bricks in neighbouring rows touch without
  // overlapping.
  const std::set<float> letter_rows{1080, 1440, 1800, 2160, 2520};
  const Layout& places = positions(1);
  for (const Letter& letter : letters) {
    SCOPED_TRACE(letter.name);
    // Both start values lie far outside the field, so the first brick of the letter replaces them.
    float min_left = 1e9f, max_right = -1e9f;
    std::set<float> rows;
    for (int b = letter.first; b <= letter.last; ++b) {
      const BrickPlace& p = places[static_cast<std::size_t>(b)];
      min_left = std::min(min_left, p.left);
      max_right = std::max(max_right, right(p));
      rows.insert(p.top);
    }
    EXPECT_EQ(min_left, letter.min_left);
    EXPECT_EQ(max_right, letter.max_right);
    EXPECT_EQ(rows, letter_rows) << "five brick rows high";
  }

  // The rows at 480 and 3120 are tested before the sides, so a corner brick counts as top or foot.
  // The 5 + 5 + 3 + 3 bricks make up the 16 from 34 to 49.
  std::vector<int> top, foot, left_side, right_side;
  for (int b = 34; b < kBricksPerLevel; ++b) {
    const BrickPlace& p = places[static_cast<std::size_t>(b)];
    if (p.top == 480) top.push_back(b);
    else if (p.top == 3120) foot.push_back(b);
    else if (p.left == 0 && letter_rows.count(p.top)) left_side.push_back(b);
    else if (p.left == 8040 && letter_rows.count(p.top)) right_side.push_back(b);
    else ADD_FAILURE() << "frame brick " << b << " is off the frame";
  }
  EXPECT_EQ(top.size(), 5u);
  EXPECT_EQ(foot.size(), 5u);
  EXPECT_EQ(left_side.size(), 3u);
  EXPECT_EQ(right_side, (std::vector<int>{47, 48, 49}));
}

TEST(LevelLayouts, LevelFourGroundRowHasTwelveBricksWithTheHiddenPairOnTheRight) {
  std::vector<float> ground;
  const Layout& places = positions(4);
  for (const BrickPlace& p : places)
    if (p.top == 4320) ground.push_back(p.left);
  // Table order is not left to right: brick 27 stands at 7920 and brick 28 at 7200.
  std::sort(ground.begin(), ground.end());
  std::vector<float> expected;
  for (int i = 0; i < 12; ++i) expected.push_back(720.0f * static_cast<float>(i));
  EXPECT_EQ(ground, expected);
  EXPECT_EQ(places[27].left, 7920.0f);
  EXPECT_EQ(places[27].top, 4320.0f);
  EXPECT_EQ(places[28].left, 7200.0f);
  EXPECT_EQ(places[28].top, 4320.0f);
}

// The texture every brick wears once a level is set up, as runs of bricks.
struct TextureRun {
  int first, last, template_brick;
};
// Indexed by level - 1, with both ends of a run included. These are the final textures after all
// overwriting, so the runs need not match the loader's ranges one for one.
const std::vector<TextureRun> kExpectedTextures[kLevelCount] = {
    {{0, 33, 51}, {34, 49, 53}},
    {{0, 5, 58}, {6, 21, 60}, {22, 23, 62}, {24, 30, 61}, {31, 47, 62}, {48, 49, 60}},
    {{0, 9, 62}, {10, 19, 60}, {20, 29, 61}, {30, 40, 56}, {41, 41, 61}, {42, 48, 56}, {49, 49, 60}},
    {{0, 17, 61},
     {18, 18, 55},
     {19, 26, 61},
     {27, 30, 55},
     {31, 32, 59},
     {33, 34, 60},
     {35, 36, 59},
     {37, 42, 62},
     {43, 49, 55}},
    {{0, 21, 56}, {22, 37, 60}, {38, 44, 61}, {45, 46, 62}, {47, 49, 56}},
};

TEST_P(LayoutLevel, TextureRangesInLoaderOrderGiveEachBrickItsTexture) {
  const int level = GetParam();
  std::array<int, kBricksPerLevel> expected{};
  // The first brick not yet covered. For level 1 it goes 0, 34, 50, so a gap or an overlap between
  // runs stops the test before a half-filled table is compared.
  int next = 0;
  for (const TextureRun& run : kExpectedTextures[level - 1]) {
    ASSERT_EQ(run.first, next) << "expected runs must cover 0..49 in order";
    for (int b = run.first; b <= run.last; ++b) expected[static_cast<std::size_t>(b)] = run.template_brick;
    next = run.last + 1;
  }
  ASSERT_EQ(next, kBricksPerLevel);

  for (const TextureRange& r : texture_ranges(level)) {
    EXPECT_LE(0, r.first);
    EXPECT_LE(r.first, r.last);
    EXPECT_LT(r.last, kBricksPerLevel);
  }
  EXPECT_EQ(applied_textures(level), expected);
}

// The end of Range is exclusive, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(AllLevels, LayoutLevel, ::testing::Range(1, kLevelCount + 1));

TEST(LevelTextures, LevelFourBrick18TurnsToMarbleAmongGreenNeighbours) {
  const auto worn = applied_textures(4);
  EXPECT_EQ(worn[18], 55);
  EXPECT_EQ(worn[17], 61);
  EXPECT_EQ(worn[19], 61);
  // The marble comes from the last range; without it the brick would stay green.
  EXPECT_EQ(texture_ranges(4).back().first, 18);
}

TEST(LevelTextures, TemplatesAreUsedOnTheirLevelsOnly) {
  const std::pair<int, std::set<int>> used_on[] = {
      {50, {}}, {51, {1}}, {52, {}},  {53, {1}},          {54, {}},           {55, {4}},         {56, {3, 5}},
      {57, {}}, {58, {2}}, {59, {4}}, {60, {2, 3, 4, 5}}, {61, {2, 3, 4, 5}}, {62, {2, 3, 4, 5}}};
  for (const auto& [template_brick, levels] : used_on) {
    std::set<int> found;
    for (int level = 1; level <= kLevelCount; ++level) {
      // The search runs on the final textures, so a template whose bricks are all overwritten by
      // later ranges would not count as used.
      const auto worn = applied_textures(level);
      if (std::find(worn.begin(), worn.end(), template_brick) != worn.end()) found.insert(level);
    }
    EXPECT_EQ(found, levels) << "block(" << template_brick << ")";
  }
}

TEST(TemplateBricks, AreBlocks50To62BelowTheClientAreaEachWithItsOwnPicture) {
  std::set<std::pair<float, float>> places;
  int index = kFirstTemplate;
  for (const TemplateBrick& t : template_bricks()) {
    SCOPED_TRACE(t.index);
    // The expected index advances with each template, so the table must be in ascending order
    // without gaps or repeats.
    EXPECT_EQ(t.index, index++);
    EXPECT_EQ(std::string(t.picture), "texture" + std::to_string(t.index));
    EXPECT_TRUE(t.top == 6480.0f || t.top == 6960.0f);
    EXPECT_EQ(static_cast<int>(t.left) % 120, 0);
    // The second part of emplace's result is false when that place is already in the set.
    EXPECT_TRUE(places.emplace(t.left, t.top).second) << "two templates at one place";
  }
}

TEST(LevelLayouts, OnlyLevelsOneToFiveHaveALayout) {
  struct Case {
    int level;
    bool has_layout;
    bool shows_first;
    int in_play;
  };
  // Levels without a layout still report all 50 bricks in play. Their shows_first value is a
  // filler, since it is compared only where has_layout is true.
  const Case cases[] = {{-1, false, false, 50}, {0, false, false, 50}, {1, true, false, 50}, {2, true, true, 50},
                        {3, true, false, 50},   {4, true, true, 48},   {5, true, false, 50}, {6, false, false, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(is_layout_level(c.level), c.has_layout);
    EXPECT_EQ(bricks_in_play(c.level), c.in_play);
    // The two functions must agree: level 4 has 48 in play, so its out-of-play list holds 50 - 48
    // = 2 bricks.
    EXPECT_EQ(static_cast<int>(bricks_out_of_play(c.level).size()), kBricksPerLevel - c.in_play);
    if (c.has_layout) {
      EXPECT_EQ(shows_before_move(c.level), c.shows_first);
      EXPECT_FALSE(texture_ranges(c.level).empty());
    } else {
      EXPECT_TRUE(texture_ranges(c.level).empty());
    }
  }
  // Level 4's two right-hand ground bricks.
  EXPECT_EQ(std::vector<int>(bricks_out_of_play(4).begin(), bricks_out_of_play(4).end()), (std::vector<int>{27, 28}));
}

}  // namespace
}  // namespace qorv::levels
