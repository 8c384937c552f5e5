// The ranking rule on its own: where a finished score enters a table of stored scores, and how a
// score written as text becomes the 16-bit score that is ranked.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "scores/ranking.h"

namespace qorv {
namespace {

// A full table from 1000 down to 100 in steps of 100.
const ScoreTable kFull = {"1000", "900", "800", "700", "600", "500", "400", "300", "200", "100"};

struct RankCase {
  const char* name;
  ScoreTable table;
  std::int16_t score;
  int rank;  // 0: no place
};

class RankScore : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankScore, FindsThePlaceTheScoreEntersAt) {
  EXPECT_EQ(rank_score(GetParam().score, GetParam().table), GetParam().rank);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RankScore,
    ::testing::Values(RankCase{"EmptyTableFirstPlace", {}, 50, 1}, RankCase{"BeatsOnlyTheLast", kFull, 150, 10},
                      RankCase{"BeatsNone", kFull, 50, 0}, RankCase{"BeatsTheTop", kFull, 1200, 1},
                      RankCase{"InTheMiddle", kFull, 450, 7},
                      // A score equal to any stored one takes no place, even where it beats a higher rank.
                      RankCase{"EqualToALowerRankTakesNoPlace", {"1000", "50", "700"}, 700, 0},
                      RankCase{"EqualToTheLast", kFull, 100, 0},
                      // Only a score above 0 can enter, also into a table of missing scores.
                      RankCase{"ZeroNeverEnters", {}, 0, 0}, RankCase{"NegativeNeverEnters", {"-500"}, -50, 0},
                      // Stored scores compare as numbers, not as text.
                      RankCase{"NumbersNotText", {"1000", "95", "9"}, 100, 2},
                      RankCase{"LeadingZeroIsTheSameNumber", {"0100", "95"}, 100, 0},
                      RankCase{"SpacesAroundANumberAreNoPartOfIt", {"1000", " 200\t"}, 200, 0},
                      RankCase{"ExponentAndSign", {"1e3", "+500"}, 500, 0},
                      RankCase{"AFractionBelowTheScore", {"1000", "99.5"}, 100, 2},
                      // Missing scores and text that is no number (in whole) count as 0.
                      RankCase{"MissingAndTextCountAsZero", {"1000", "900", "", "abc", "600"}, 50, 3},
                      RankCase{"GarbageEverywhere", {"lots", "1e", "--5", "12abc", "inf", "1e999"}, 10, 1},
                      RankCase{"GarbageEqualsZeroNotTheScore", {"1000", "12abc"}, 12, 2}),
    [](const ::testing::TestParamInfo<RankCase>& test) { return std::string(test.param.name); });

TEST(ScoreFromText, RoundsToNearestEvenAndKeepsInsideTheRange) {
  const struct {
    const char* text;
    std::int16_t score;
  } cases[] = {
      {"700", 700}, {"-50", -50},  {"", 0},          {"abc", 0},         {" 12 ", 12}, {"2.5", 2}, {"3.5", 4},
      {"-2.5", -2}, {"1e3", 1000}, {"40000", 32767}, {"-40000", -32768}, {"1e999", 0}, {"7x", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(score_from_text(c.text), c.score) << '"' << c.text << '"';
}

}  // namespace
}  // namespace qorv
