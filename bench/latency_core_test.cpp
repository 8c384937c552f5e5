// The latency bench's reading of the screen: finding a paddle in three still images whatever else
// moves, recognising it at a new place, the figures of a set of samples and Xvfb's XWD header.
#include "latency_core.h"

#include <gtest/gtest.h>

// After GoogleTest: X's headers define None and Bool as macros.
#include <X11/X.h>
#include <X11/XWDFile.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace latency {
namespace {

constexpr int kWidth = 584, kHeight = 385, kTop = 363, kPaddleWidth = 100, kPaddleHeight = 20;

// A field: black, or a texture that changes from column to column (lbreakout2's walls).
Image field(bool textured) {
  Image image{kWidth, kHeight, std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight)};
  if (textured)
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        image.pixels[static_cast<std::size_t>(y) * kWidth + x] =
            0x203020u + static_cast<std::uint32_t>((x * 7 + y * 3) % 29);
  return image;
}

void fill(Image& image, int left, int top, int width, int height, std::uint32_t colour) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) image.pixels[static_cast<std::size_t>(y) * kWidth + x] = colour;
}

// A paddle whose every column differs; with `round_ends` its corners let the field show through
// and a shadow darkens the field below and right of it, as lbreakout2 draws it.
void draw_paddle(Image& image, int left, bool round_ends) {
  if (round_ends)
    for (int y = kTop + 4; y < kTop + kPaddleHeight + 2 && y < kHeight; ++y)
      for (int x = left + 6; x < left + kPaddleWidth + 6; ++x)
        image.pixels[static_cast<std::size_t>(y) * kWidth + x] /= 2;
  for (int y = kTop; y < kTop + kPaddleHeight; ++y)
    for (int x = 0; x < kPaddleWidth; ++x) {
      const bool corner =
          round_ends && (x < 3 || x >= kPaddleWidth - 3) && (y < kTop + 3 || y >= kTop + kPaddleHeight - 3);
      if (!corner)
        image.pixels[static_cast<std::size_t>(y) * kWidth + left + x] =
            0xC08000u + static_cast<std::uint32_t>(x * 2) * 0x100u + static_cast<std::uint32_t>(y - kTop) * 9;
    }
}

TEST(LatencyCalibration, FindsThePaddleWhileABallAndTheScoreChange) {
  Image a = field(false), b = field(false), c = field(false);
  draw_paddle(a, 40, false);
  draw_paddle(b, 240, false);
  draw_paddle(c, 440, false);
  // The ball in flight, a different place each time, once in the paddle's rows.
  fill(a, 300, 200, 16, 16, 0xFFFF00u);
  fill(b, 120, 250, 16, 16, 0xFFFF00u);
  fill(c, 380, 366, 16, 16, 0xFFFF00u);
  // A score that changes from picture to picture across 200 columns of its rows.
  for (int k = 0; k < 3; ++k) {
    Image& image = k == 0 ? a : k == 1 ? b : c;
    for (int y = 2; y < 16; ++y)
      for (int x = 200; x < 400; ++x)
        image.pixels[static_cast<std::size_t>(y) * kWidth + x] =
            static_cast<std::uint32_t>((x * 13 + y * 7 + k) % 5) * 0x3000u;
  }
  std::string why;
  const auto found = calibrate(a, b, c, why);
  ASSERT_TRUE(found) << why;
  EXPECT_EQ(found->paddle.top, kTop);
  EXPECT_EQ(found->paddle.bottom, kTop + kPaddleHeight);
  EXPECT_EQ(found->left_a, 40);
  EXPECT_EQ(found->left_b, 240);
  EXPECT_EQ(found->left_c, 440);
  EXPECT_EQ(found->paddle.offsets.size(), static_cast<std::size_t>(kPaddleWidth));
  // Where the paddle is gone (a game over), it is not found anywhere.
  EXPECT_FALSE(locate(column_hashes(field(false), found->paddle), found->paddle));
}

TEST(LatencyCalibration, KeepsOnlyWhatLooksTheSameOnATexturedField) {
  Image a = field(true), b = field(true), c = field(true);
  draw_paddle(a, 60, true);
  draw_paddle(b, 250, true);
  draw_paddle(c, 430, true);
  std::string why;
  const auto found = calibrate(a, b, c, why);
  ASSERT_TRUE(found) << why;
  const Paddle& paddle = found->paddle;
  // The rows with corners and the shadow's rows are left out; what is left is drawn alike everywhere.
  EXPECT_GE(paddle.top, kTop);
  EXPECT_LE(paddle.bottom, kTop + kPaddleHeight);
  EXPECT_GE(paddle.bottom - paddle.top, 4);
  EXPECT_EQ(found->left_b, 250);

  // At a new place, with the ball over a few of its columns, the paddle is found there; its
  // columns are recognised and the field's are not.
  Image d = field(true);
  draw_paddle(d, 150, true);
  fill(d, 190, kTop + 2, 12, 12, 0xFFFFFFu);
  const std::vector<std::uint64_t> columns = column_hashes(d, paddle);
  const auto left = locate(columns, paddle);
  ASSERT_TRUE(left);
  EXPECT_EQ(*left, 150);
  EXPECT_TRUE(paddle.is_paddle_column(columns[static_cast<std::size_t>(150 + 80)]));
  EXPECT_FALSE(paddle.is_paddle_column(columns[static_cast<std::size_t>(400)]));
  EXPECT_FALSE(paddle.is_paddle_column(columns[static_cast<std::size_t>(195)]));  // under the ball
}

TEST(LatencyCalibration, SaysWhyWhenNothingMovesLikeAPaddle) {
  Image a = field(false), b = field(false), c = field(false);
  for (Image* image : {&a, &b, &c}) draw_paddle(*image, 200, false);
  std::string why;
  EXPECT_FALSE(calibrate(a, b, c, why));
  EXPECT_FALSE(why.empty());

  // A block that changes in place (text) is not taken for a paddle.
  fill(a, 100, 100, 200, 10, 0x111111u);
  fill(b, 100, 100, 200, 10, 0x222222u);
  fill(c, 100, 100, 200, 10, 0x333333u);
  EXPECT_FALSE(calibrate(a, b, c, why));
}

TEST(LatencyFigures, NearestRankPercentiles) {
  std::vector<double> samples(100);
  std::iota(samples.begin(), samples.end(), 1.0);
  std::reverse(samples.begin(), samples.end());
  const Figures f = figures_of(samples);
  EXPECT_EQ(f.count, 100u);
  EXPECT_EQ(f.median, 50.0);
  EXPECT_EQ(f.p90, 90.0);
  EXPECT_EQ(f.p99, 99.0);
  EXPECT_EQ(f.max, 100.0);

  const Figures one = figures_of({7.0});
  EXPECT_EQ(one.median, 7.0);
  EXPECT_EQ(one.p99, 7.0);
  EXPECT_EQ(figures_of({}).count, 0u);
}

// Xvfb's segment: the header in big-endian order, its name, a colour map, then the pixels.
std::vector<unsigned char> xwd_segment(std::uint32_t bits_per_pixel, std::uint32_t ncolors) {
  const std::uint32_t header_size = sizeof(XWDFileHeader) + 64, width = 1024, height = 768, line = width * 4;
  std::vector<unsigned char> segment(header_size + ncolors * sz_XWDColor + line * height);
  auto put = [&](std::size_t index, std::uint32_t value) {
    for (int k = 0; k < 4; ++k)
      segment[4 * index + static_cast<std::size_t>(k)] = static_cast<unsigned char>(value >> (24 - 8 * k));
  };
  put(0, header_size);
  put(1, XWD_FILE_VERSION);
  put(2, ZPixmap);
  put(4, width);
  put(5, height);
  put(11, bits_per_pixel);
  put(12, line);
  put(19, ncolors);
  return segment;
}

// A file of samples summed up: what was shown in time and late makes the figures, late and never
// shown are counted apart, and p99 stands only over 1000 samples.
TEST(LatencySummary, LateAndNeverShownApartAndP99OnlyOverAThousand) {
  auto line_of = [](const std::string& summary, const std::string& kind) {
    std::istringstream lines(summary);
    std::string line;
    while (std::getline(lines, line))
      if (line.rfind(kind + " ", 0) == 0) return line;
    return std::string();
  };
  auto field = [](const std::string& line, const std::string& name) {
    const std::size_t at = line.find(" " + name + "=");
    if (at == std::string::npos) return std::string("(none)");
    const std::size_t from = at + name.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
  };
  struct Case {
    const char* what;
    std::string samples;
    const char* kind;
    std::vector<std::pair<const char*, const char*>> fields;
  };
  std::string thousand;
  for (int k = 1; k <= 1000; ++k) thousand += "jump " + std::to_string(k * 1000) + "\n";  // 0.001 .. 1 ms
  const Case cases[] = {
      {"in time, late, never and held apart",
       "jump 2000000\njump late 400000000\njump never\njump never\nsweep 1000000\nsweep held\n"
       "sweep passed\nsweep skipped\nsweep_second done\ncpu jumps 0.5 10\n",
       "jump",
       {{"n", "2"},
        {"max", "400.00"},
        {"late", "1"},
        {"never", "2"},
        {"held", "0"},
        {"p99", "-"},
        {"bench_cpu", "5.0"}}},
      {"the sweep's own counts",
       "sweep 1000000\nsweep held\nsweep passed\nsweep skipped\nsweep never\n",
       "sweep",
       {{"n", "1"}, {"held", "1"}, {"passed", "1"}, {"skipped", "1"}, {"never", "1"}, {"late", "0"}}},
      {"999 samples: no p99", thousand.substr(0, thousand.rfind("jump ")), "jump", {{"n", "999"}, {"p99", "-"}}},
      {"1000 samples: p99 by nearest rank", thousand, "jump", {{"n", "1000"}, {"p99", "0.99"}, {"max", "1.00"}}},
      {"key presses, with their own processor time",
       "jump 1000000\nkey 1500000\nkey late 300000000\nkey never\ncpu keys 0.2 10\ncpu jumps 1 10\n",
       "key",
       {{"n", "2"}, {"median", "1.50"}, {"max", "300.00"}, {"late", "1"}, {"never", "1"}, {"bench_cpu", "2.0"}}},
      {"the pad's d-pad, apart from its stick and the keys",
       "key 9000000\ndpad 2000000\nstick 7000000\ndpad 4000000\ndpad never\ncpu pads 0.1 10\ncpu keys 0.5 10\n",
       "dpad",
       {{"n", "2"}, {"median", "2.00"}, {"max", "4.00"}, {"never", "1"}, {"bench_cpu", "1.0"}}},
      {"the pad's stick",
       "dpad 2000000\nstick 7000000\nstick late 300000000\ncpu pads 0.1 10\n",
       "stick",
       {{"n", "2"}, {"median", "7.00"}, {"late", "1"}, {"never", "0"}, {"bench_cpu", "1.0"}}},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.samples);
    const std::string line = line_of(summarize(in), c.kind);
    ASSERT_FALSE(line.empty()) << c.what;
    for (const auto& [name, want] : c.fields) EXPECT_EQ(field(line, name), want) << c.what << ": " << line;
  }
  // A run without key or pad presses has no line for them.
  std::istringstream no_presses("jump 1000000\nsweep 1000000\n");
  const std::string summary = summarize(no_presses);
  for (const char* kind : {"key", "dpad", "stick"}) EXPECT_EQ(line_of(summary, kind), "") << kind;
}

TEST(LatencyScreen, ReadsXvfbsHeader) {
  std::vector<unsigned char> segment = xwd_segment(32, 256);
  std::string why;
  const auto layout = parse_xwd_header(segment.data(), segment.size(), why);
  ASSERT_TRUE(layout) << why;
  EXPECT_EQ(layout->width, 1024);
  EXPECT_EQ(layout->height, 768);
  EXPECT_EQ(layout->bytes_per_line, 4096u);
  EXPECT_EQ(layout->pixel_offset, sizeof(XWDFileHeader) + 64 + 256 * sz_XWDColor);

  EXPECT_FALSE(parse_xwd_header(segment.data(), segment.size() - 1, why));  // rows past the end
  segment = xwd_segment(16, 0);
  EXPECT_FALSE(parse_xwd_header(segment.data(), segment.size(), why));
}

}  // namespace
}  // namespace latency
