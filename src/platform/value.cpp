// Text forms of property values.
#include "platform/value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qorv {

std::string format_float(float v) {
  // Negative zero compares equal to zero, so it also prints as "0", without its sign.
  if (v == 0.0f) return "0";
  char buf[64];
  // Tries ever more digits until the text reads back as v: 0.1f stops at one digit, 0.25f at two.
  // Nine significant digits are enough for any finite float.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  std::string s = buf;
  // Whole numbers print without an exponent ("5200", not "5.2e+03").
  if (s.find('e') != std::string::npos && std::fabs(v) < 1e9f && v == std::trunc(v)) {
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    s = buf;
  }
  return s;
}

std::optional<float> parse_float(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // strtof sets errno on a range error but never clears it, so an old ERANGE would refuse a good
  // number.
  errno = 0;
  char* end = nullptr;
  float f = std::strtof(text.c_str(), &end);
  // Stopping short of the end refuses "12x"; isfinite refuses "inf" and "nan", which strtof
  // accepts.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(f)) return std::nullopt;
  return f;
}

std::optional<long long> parse_integer(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
  return v;
}

std::string format_color(Color c) {
  return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

std::optional<Color> parse_color(const std::string& text) {
  int r, g, b;
  char tail;
  // The last %c catches leftovers: "1 2 3 x" converts four items and is refused, while trailing
  // blanks still give three.
  if (std::sscanf(text.c_str(), "%d %d %d %c", &r, &g, &b, &tail) != 3) return std::nullopt;
  if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return std::nullopt;
  return RGB(r, g, b);
}

}  // namespace qorv
