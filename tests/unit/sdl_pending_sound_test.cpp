// The sound kept for the sound server: an effect that comes while another plays is added to what
// still waits there, from a little ahead of the read position, and replaces it; one that comes
// after everything has played starts where the stream stopped.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/pending_sound.h"

namespace qorv {
namespace {

using Samples = std::vector<std::int16_t>;
constexpr std::int64_t kAhead = PendingSound::kAheadFrames;

Samples repeat(std::size_t n, std::int16_t v) { return Samples(n, v); }
Samples join(Samples a, const Samples& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct PendingCase {
  const char* name;
  std::int64_t first_read;  // the read position when the first effect was sent
  Samples first;
  std::int64_t read;  // the read position when the second came
  Samples second;
  std::int64_t from;  // where the sound is sent again from
  Samples sent;
};

class PendingSoundTest : public ::testing::TestWithParam<PendingCase> {};

TEST_P(PendingSoundTest, SendsTheSumOfWhatStillWaits) {
  const PendingCase& c = GetParam();
  PendingSound pending;
  EXPECT_EQ(pending.add(c.first_read, c.first.data(), c.first.size()), c.first_read);
  EXPECT_EQ(pending.add(c.read, c.second.data(), c.second.size()), c.from);
  EXPECT_EQ(pending.samples(), c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, PendingSoundTest,
    ::testing::Values(
        // Everything played: the stream stopped at its end, and the new effect goes there alone.
        PendingCase{"AfterThePlayedOut", 1000, {5, 5, 5}, 1003, {1, 2}, 1003, {1, 2}},
        // Still playing: the part already at the server up to a little ahead stays, the rest is
        // sent again with the new effect added.
        PendingCase{"DuringAnother",
                    1000,
                    repeat(400, 10),
                    1100,
                    {1, 2, 3},
                    1100 + kAhead,
                    join({11, 12, 13}, repeat(400 - 100 - kAhead - 3, 10))},
        // The new effect outlasts the old one.
        PendingCase{"OutlastingTheOther", 0, repeat(kAhead + 2, 10), 0, {1, 2, 3, 4}, kAhead, {11, 12, 3, 4}},
        // The old one ends before the margin: the new one follows straight on.
        PendingCase{"JustBeforeTheEnd", 0, repeat(300, 10), 200, {7, 8}, 300, {7, 8}},
        // The sum is held at full scale.
        PendingCase{"HeldAtFullScale",
                    0,
                    join(repeat(kAhead, 0), {30000, -30000}),
                    0,
                    {30000, -30000},
                    kAhead,
                    {32767, -32768}}),
    [](const ::testing::TestParamInfo<PendingCase>& param) { return param.param.name; });

TEST(PendingSoundPlayingTest, PlaysUntilTheReadPositionPassesTheEnd) {
  PendingSound pending;
  EXPECT_FALSE(pending.playing(0));
  const Samples effect(100, 1);
  pending.add(50, effect.data(), effect.size());
  EXPECT_TRUE(pending.playing(50));
  EXPECT_TRUE(pending.playing(149));
  EXPECT_FALSE(pending.playing(150));
}

}  // namespace
}  // namespace qorv
