// The parts of the latency bench that need no X server: the screen image Xvfb keeps in shared
// memory (an XWD file), finding a paddle and how it follows the pointer from three still images,
// recognising the paddle's columns wherever it stands, and the figures of a set of samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace latency {

// The pixels of Xvfb's screen as its -shmem segment holds them: an XWD header (big-endian), the
// server's name, a colour map, then the rows. Only 32-bit ZPixmap screens are read.
struct ScreenLayout {
  int width = 0, height = 0;
  std::size_t bytes_per_line = 0;
  std::size_t pixel_offset = 0;  // from the start of the segment
};
// Reads the header at `segment` (`size` bytes). On failure returns nothing and says why.
std::optional<ScreenLayout> parse_xwd_header(const unsigned char* segment, std::size_t size, std::string& why);

// A copy of a window's pixels (0x00RRGGBB), row after row.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// One column of the paddle's picture, its pixels over the paddle's rows, as a 64-bit hash.
std::uint64_t mix_pixel(std::uint64_t hash, std::uint32_t pixel);
constexpr std::uint64_t kHashSeed = 14695981039346656037ull;

// What the bench knows of a paddle: the rows where it is drawn the same wherever it stands, and
// the columns of it (offsets from its left edge) that look the same everywhere and differ from the
// field behind them. Parts that change with the place (the edges a game blends with the field, a
// shadow) are left out.
struct Paddle {
  int top = 0, bottom = 0;            // rows [top, bottom) of the window
  std::vector<int> offsets;           // columns of the paddle used, ascending
  std::vector<std::uint64_t> hashes;  // their hashes, in the same order
  std::vector<std::uint64_t> known;   // the same hashes, sorted: a column "is paddle"
  bool is_paddle_column(std::uint64_t hash) const;
  int first() const { return offsets.front(); }
  int last() const { return offsets.back(); }
};

// The paddle found in three still images, taken with the pointer at three places (left, middle,
// right), and where its left edge stood in each.
struct Calibration {
  Paddle paddle;
  int left_a = 0, left_b = 0, left_c = 0;
};
// Finds the paddle: the rows that changed from A to B and from B to C over a paddle's width, the
// block that moved there, the same block found again in A and C. Returns nothing, and why, when no
// block moves like a paddle.
std::optional<Calibration> calibrate(const Image& a, const Image& b, const Image& c, std::string& why);

// Hashes of columns [0, width) of an image over the paddle's rows.
std::vector<std::uint64_t> column_hashes(const Image& image, const Paddle& paddle);

// Where the paddle's left edge stands, given the hashes of every column of the window over the
// paddle's rows: the place where most of its columns are found, if at least 80 % of them are.
std::optional<int> locate(const std::vector<std::uint64_t>& window_columns, const Paddle& paddle);

// Median, 90th, 99th percentile (nearest rank) and maximum of a set of samples.
struct Figures {
  std::size_t count = 0;
  double median = 0, p90 = 0, p99 = 0, max = 0;
};
Figures figures_of(std::vector<double> samples);

// The figures of each kind of sample in a file of samples ("jump NS", "sweep late NS", "jump
// never" ...), a line for jumps and one for the sweep, and the bench's own share of a core. Samples
// shown late count in the figures as well (a time-out does not end a frame's delay); p99 is given
// only over 1000 samples or more, "-" below: of fewer it is little more than the largest.
std::string summarize(std::istream& samples);

}  // namespace latency
