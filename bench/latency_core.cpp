/*
 * Finds a game's paddle in screen pixels and turns the bench's recorded lines into figures.
 * Calibration takes three equally large images with the paddle further right in each, finds the
 * block that moved, and keeps the rows and columns that look the same at all three places, one
 * hash per column. Later looks hash the same rows of the window and compare: locate() gives the
 * left edge, is_paddle_column() judges a single column. This works only while every hash starts
 * from kHashSeed and takes its pixels from top to bottom through mix_pixel(). The XWD header
 * parser and the summary stand apart from that path and share no state with it.
 */
#include "latency_core.h"

#include <X11/XWDFile.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <map>
#include <sstream>
#include <utility>

namespace latency {

namespace {

// Built byte by byte, so the result does not depend on the byte order of the machine or on the
// alignment of p.
std::uint32_t big_endian(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// The longest run of true entries, where gaps of up to `bridge` false entries inside it are kept.
// Returns [begin, end) or an empty range.
std::pair<int, int> longest_run(const std::vector<bool>& marks, int bridge) {
  std::pair<int, int> best{0, 0};
  const int n = static_cast<int>(marks.size());
  int i = 0;
  while (i < n) {
    if (!marks[static_cast<std::size_t>(i)]) {
      ++i;
      continue;
    }
    // `end` moves only on a true entry, so a gap at the tail is never part of the run. With bridge
    // 2, the marks 1 1 0 0 1 0 give [0, 5); with bridge 1 they give [0, 2).
    int end = i + 1, gap = 0;
    for (int k = i + 1; k < n; ++k) {
      if (marks[static_cast<std::size_t>(k)]) {
        end = k + 1;
        gap = 0;
      } else if (++gap > bridge) {
        break;
      }
    }
    // Strictly longer, so the leftmost of equally long runs wins.
    if (end - i > best.second - best.first) best = {i, end};
    i = end;
  }
  return best;
}

// The offset at which `block` (columns [left, left + width) of `from`, rows [top, bottom)) matches
// `in` best, and the share of its pixels that match there.
std::pair<int, double> best_offset(const Image& from, int left, int width, int top, int bottom, const Image& in) {
  const int total = width * (bottom - top);
  int best = -1, best_count = -1;
  for (int o = 0; o + width <= in.width; ++o) {
    int count = 0, misses = 0;
    // With 100 pixels and a best of 90, an offset is given up after the row in which its 10th miss
    // falls. best_count starts at -1, so the first offset is always counted in full.
    const int allowed = total - best_count;  // more misses than this cannot beat the best
    for (int y = top; y < bottom && misses < allowed; ++y)
      for (int x = 0; x < width; ++x) {
        if (from.at(left + x, y) == in.at(o + x, y)) ++count;
        else ++misses;
      }
    if (count > best_count) {
      best_count = count;
      best = o;
    }
  }
  return {best, total > 0 ? static_cast<double>(best_count) / total : 0.0};
}

// Tries to find the paddle in the rows [top, bottom), which calibrate() picked because enough of
// their pixels changed twice. B is the reference: its block is searched for in A and C, then
// narrowed to the rows and columns that agree in all three. On failure the result is empty and
// `why` holds the reason.
std::optional<Calibration> calibrate_rows(const Image& a, const Image& b, const Image& c, int top, int bottom,
                                          std::string& why) {
  const int w = b.width, rows = bottom - top;
  // The block: columns where most of these rows changed both times.
  std::vector<bool> moved(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) {
    int count = 0;
    // Where the paddle's places do not overlap, its places in A and C change once and its place in
    // B twice, so this marks the block as B shows it.
    for (int y = top; y < bottom; ++y) count += a.at(x, y) != b.at(x, y) && b.at(x, y) != c.at(x, y);
    moved[static_cast<std::size_t>(x)] = 2 * count >= rows;
  }
  // Up to two columns in a row that did not change enough, say where the paddle looks like its
  // background, do not split the block.
  const auto [left, right] = longest_run(moved, 2);
  const int width = right - left;
  if (width < 16) {
    why = "the block that moved is " + std::to_string(width) + " px wide";
    return std::nullopt;
  }
  const auto [in_a, share_a] = best_offset(b, left, width, top, bottom, a);
  const auto [in_c, share_c] = best_offset(b, left, width, top, bottom, c);
  // The paddle must have gone right both times, so the order of the images matters. A share of 0.6
  // leaves room for pixels that differ from place to place; the rows and columns are sifted more
  // strictly below.
  if (share_a < 0.6 || share_c < 0.6 || !(in_a < left && left < in_c)) {
    why = "the block at x " + std::to_string(left) + " is not found again left and right of it (" +
          std::to_string(in_a) + ", " + std::to_string(in_c) + ")";
    return std::nullopt;
  }
  // Rows drawn the same at all three places.
  std::vector<bool> same_row(static_cast<std::size_t>(rows));
  for (int y = top; y < bottom; ++y) {
    int same = 0;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = b.at(left + x, y);
      same += p == a.at(in_a + x, y) && p == c.at(in_c + x, y);
    }
    // At least 70 % of the row: for a block 100 px wide, 70 pixels must be equal in all three
    // images.
    same_row[static_cast<std::size_t>(y - top)] = 10 * same >= 7 * width;
  }
  const auto [first_row, end_row] = longest_run(same_row, 0);
  if (end_row - first_row < 4) {
    why = "fewer than 4 rows of the paddle look the same at every place";
    return std::nullopt;
  }
  // From here on, left edges and column offsets count from the left end of the block in B, not
  // from the first column that is kept.
  Calibration found;
  Paddle& paddle = found.paddle;
  paddle.top = top + first_row;
  paddle.bottom = top + end_row;
  // Columns drawn the same at all three places that differ from what was there before.
  for (int x = 0; x < width; ++x) {
    bool same = true, shows_a = false, shows_c = false;
    std::uint64_t hash = kHashSeed;
    for (int y = paddle.top; y < paddle.bottom; ++y) {
      const std::uint32_t p = b.at(left + x, y);
      same = same && p == a.at(in_a + x, y) && p == c.at(in_c + x, y);
      shows_a = shows_a || p != a.at(left + x, y);
      shows_c = shows_c || p != c.at(left + x, y);
      hash = mix_pixel(hash, p);
    }
    // A column that also looks the same with the paddle elsewhere would tell nothing about where
    // it is, so it must differ from both A and C at the same spot on the screen. The kept offsets
    // rise but may have gaps.
    if (same && shows_a && shows_c) {
      paddle.offsets.push_back(x);
      paddle.hashes.push_back(hash);
    }
  }
  if (paddle.offsets.size() < 8) {
    why = "only " + std::to_string(paddle.offsets.size()) + " columns of the paddle look the same at every place";
    return std::nullopt;
  }
  // `hashes` stays in step with `offsets`, since locate() pairs them by index; the sorted copy is
  // for the binary search in is_paddle_column().
  paddle.known = paddle.hashes;
  std::sort(paddle.known.begin(), paddle.known.end());
  found.left_a = in_a;
  found.left_b = left;
  found.left_c = in_c;
  return found;
}

}  // namespace

// Reads the header as 32-bit big-endian words by index. The size check comes first because every
// index used below lies within XWDFileHeader.
std::optional<ScreenLayout> parse_xwd_header(const unsigned char* segment, std::size_t size, std::string& why) {
  if (size < sizeof(XWDFileHeader)) {
    why = "the segment is smaller than an XWD header";
    return std::nullopt;
  }
  auto field = [&](std::size_t index) { return big_endian(segment + 4 * index); };
  const std::uint32_t header_size = field(0), version = field(1), format = field(2), bits_per_pixel = field(11),
                      bytes_per_line = field(12), ncolors = field(19);
  if (version != XWD_FILE_VERSION || format != ZPixmap || bits_per_pixel != 32) {
    why = "not a 32-bit ZPixmap XWD image (version " + std::to_string(version) + ", format " + std::to_string(format) +
          ", " + std::to_string(bits_per_pixel) + " bits a pixel)";
    return std::nullopt;
  }
  ScreenLayout layout;
  layout.width = static_cast<int>(field(4));
  layout.height = static_cast<int>(field(5));
  layout.bytes_per_line = bytes_per_line;
  // The pixels follow the header, whose own size field counts, and the colour table, so neither
  // length is assumed.
  layout.pixel_offset = header_size + static_cast<std::size_t>(ncolors) * sz_XWDColor;
  // A line may be longer than its pixels need, but not shorter: 1920 pixels take at least 7680
  // bytes. The last line must also end within the segment.
  if (layout.bytes_per_line < static_cast<std::size_t>(layout.width) * 4 ||
      layout.pixel_offset + layout.bytes_per_line * static_cast<std::size_t>(layout.height) > size) {
    why = "the XWD header does not fit the segment";
    return std::nullopt;
  }
  return layout;
}

// The top 8 bits of the pixel are left out, so they cannot make equal colours differ. The result
// depends on the order of the pixels.
std::uint64_t mix_pixel(std::uint64_t hash, std::uint32_t pixel) {
  return (hash ^ (pixel & 0xFFFFFFu)) * 1099511628211ull;
}

// Needs `known` sorted, as calibrate_rows() leaves it. It says that the column looks like some
// column of the paddle, not which one.
bool Paddle::is_paddle_column(std::uint64_t hash) const { return std::binary_search(known.begin(), known.end(), hash); }

// Cuts the images into bands of rows that changed twice and hands each to calibrate_rows(), the
// lowest first. If none passes, `why` lists each band tried with its reason.
std::optional<Calibration> calibrate(const Image& a, const Image& b, const Image& c, std::string& why) {
  if (a.width != b.width || b.width != c.width || a.height != b.height || b.height != c.height) {
    why = "the three images differ in size";
    return std::nullopt;
  }
  // Rows where a paddle's width of pixels changed from A to B and again from B to C. A ball moving
  // between the shots changes no more than two balls' widths a row, text that changes stays put.
  std::vector<bool> busy(static_cast<std::size_t>(b.height));
  for (int y = 0; y < b.height; ++y) {
    int count = 0;
    for (int x = 0; x < b.width; ++x) count += a.at(x, y) != b.at(x, y) && b.at(x, y) != c.at(x, y);
    busy[static_cast<std::size_t>(y)] = count >= 24;
  }
  // Every run of such rows, from the bottom up: the first that moves like a paddle is the paddle.
  std::string reasons;
  for (int y = b.height - 1; y >= 0;) {
    if (!busy[static_cast<std::size_t>(y)]) {
      --y;
      continue;
    }
    const int bottom = y + 1;
    while (y >= 0 && busy[static_cast<std::size_t>(y)]) --y;
    const int top = y + 1;
    // Bands under 4 rows are dropped without a reason, as calibrate_rows() needs 4 equal rows
    // anyway.
    if (bottom - top < 4) continue;
    std::string why_not;
    if (auto found = calibrate_rows(a, b, c, top, bottom, why_not)) return found;
    reasons += " rows " + std::to_string(top) + "-" + std::to_string(bottom - 1) + ": " + why_not + ";";
  }
  why = reasons.empty() ? "nothing moved over a paddle's width between the three images" : reasons;
  return std::nullopt;
}

// Walks row by row, yet each column's hash takes its pixels from top to bottom, just as in
// calibrate_rows(), so the two can be compared.
std::vector<std::uint64_t> column_hashes(const Image& image, const Paddle& paddle) {
  std::vector<std::uint64_t> hashes(static_cast<std::size_t>(image.width), kHashSeed);
  for (int y = paddle.top; y < paddle.bottom; ++y)
    for (int x = 0; x < image.width; ++x)
      hashes[static_cast<std::size_t>(x)] = mix_pixel(hashes[static_cast<std::size_t>(x)], image.at(x, y));
  return hashes;
}

// Slides the paddle's columns over the window and counts equal hashes at each position; the
// leftmost of equally good positions wins.
std::optional<int> locate(const std::vector<std::uint64_t>& window_columns, const Paddle& paddle) {
  const int width = static_cast<int>(window_columns.size());
  const int n = static_cast<int>(paddle.offsets.size());
  int best = 0, best_count = -1;
  // The left edge may be negative, since offsets count from the block's left end and its first
  // columns may not be among those kept.
  for (int left = -paddle.first(); left + paddle.last() < width; ++left) {
    int count = 0;
    // Stops once the columns still to compare could not lift this position above the best.
    for (int k = 0; k < n && count + (n - k) > best_count; ++k)
      count += window_columns[static_cast<std::size_t>(left + paddle.offsets[static_cast<std::size_t>(k)])] ==
               paddle.hashes[static_cast<std::size_t>(k)];
    if (count > best_count) {
      best_count = count;
      best = left;
    }
  }
  // At least 80 % of the columns must match: 7 of 8, or 8 of 10. This also covers a window too
  // narrow for any position, where best_count is still -1.
  if (10 * best_count < 8 * n) return std::nullopt;
  return best;
}

// Percentiles are samples that were really measured, with nothing interpolated: the median of 4
// samples is the 2nd smallest, the p90 of 10 the 9th. Without samples only the count is set.
Figures figures_of(std::vector<double> samples) {
  Figures f;
  f.count = samples.size();
  if (samples.empty()) return f;
  std::sort(samples.begin(), samples.end());
  auto rank = [&](double q) {
    const auto k = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
    return samples[std::max<std::size_t>(k, 1) - 1];
  };
  f.median = rank(0.5);
  f.p90 = rank(0.9);
  f.p99 = rank(0.99);
  f.max = samples.back();
  return f;
}

// Each line is a kind and a value, the value being nanoseconds or a word: "jump 8300000" is a
// sample of 8.3 ms. Lines of several runs may follow one another; their samples and counts are
// pooled.
std::string summarize(std::istream& in) {
  std::map<std::string, std::vector<double>> samples;
  std::map<std::string, int> late, never, skipped, passed, held;
  std::map<std::string, std::pair<double, double>> cpu;
  std::string line, out;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, value;
    words >> kind >> value;
    if (kind == "cpu") {
      double c = 0, w = 0;
      words >> c >> w;
      // For "cpu" lines the value names a phase. Both times are summed before they are divided, so
      // longer runs weigh more.
      cpu[value].first += c;
      cpu[value].second += w;
    } else if (value == "late") {
      double ns = 0;
      // A late motion that was seen after all counts as a sample too, so slow frames still show in
      // the percentiles. Motions never shown have no time and are only counted.
      if (words >> ns) samples[kind].push_back(ns / 1e6);
      ++late[kind];
    } else if (value == "never") {
      ++never[kind];
    } else if (value == "skipped") {
      ++skipped[kind];
    } else if (value == "passed") {
      ++passed[kind];
    } else if (value == "held") {
      ++held[kind];
    } else if (kind == "jump" || kind == "sweep" || kind == "key" || kind == "dpad" || kind == "stick") {
      samples[kind].push_back(std::stod(value) / 1e6);
    }
  }
  // The bench's processor time of each kind, by the phase it was measured in.
  const std::pair<const char*, const char*> kinds[] = {
      {"jump", "jumps"}, {"sweep", "sweep"}, {"key", "keys"}, {"dpad", "pads"}, {"stick", "pads"}};
  for (const auto& [kind, phase] : kinds) {
    // Presses of keys and of the pad are measured only when asked for: no line for them otherwise.
    if (std::string(kind) != "jump" && std::string(kind) != "sweep" && samples[kind].empty() && never[kind] == 0)
      continue;
    const Figures f = figures_of(samples[kind]);
    // "dpad" and "stick" share the phase "pads", so both lines show the same bench_cpu.
    const auto& c = cpu[phase];
    char p99[32] = "-";
    // At 1000 samples the p99 is the 990th, with ten above it; with fewer it would rest on a
    // handful of outliers, so a dash is printed.
    if (f.count >= 1000) std::snprintf(p99, sizeof p99, "%.2f", f.p99);
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s n=%zu median=%.2f p90=%.2f p99=%s max=%.2f late=%d never=%d skipped=%d passed=%d held=%d "
                  "bench_cpu=%.1f\n",
                  kind, f.count, f.median, f.p90, p99, f.max, late[kind], never[kind], skipped[kind], passed[kind],
                  held[kind], c.second > 0 ? 100 * c.first / c.second : 0.0);
    out += text;
  }
  return out;
}

}  // namespace latency
