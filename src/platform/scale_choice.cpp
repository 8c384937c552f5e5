// The display scale chosen at start, and lowered until the windows fit.
#include "platform/scale_choice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/twips.h"

namespace qorv {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A plain decimal number taking the whole text ("1.5", "192"; no exponent, no sign but '-').
std::optional<double> decimal(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

double held(double scale) { return std::clamp(scale, kMinScale, kMaxScale); }

// Xft.dpi as a scale: 96 dots per inch is 1. Nothing for a value that is not a positive number.
std::optional<double> dpi_scale(std::string_view text) {
  const std::optional<double> dpi = decimal(trimmed(text));
  if (!dpi || *dpi <= 0) return std::nullopt;
  return held(*dpi / 96.0);
}

// GDK_SCALE: a whole number, 1 or more.
std::optional<double> whole_scale(std::string_view text) {
  text = trimmed(text);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end || value < 1) return std::nullopt;
  return held(value);
}

// A value from the environment shown in a message: on one line whatever it holds.
std::string shown(std::string_view value) {
  std::string out;
  for (char c : value) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return out;
}

bool fits(const std::vector<WindowSize>& windows, const Rect& area, double scale) {
  return std::all_of(windows.begin(), windows.end(), [&](const WindowSize& window) {
    return outer_width_px(window, scale) <= area.w && outer_height_px(window, scale) <= area.h;
  });
}

}  // namespace

std::optional<double> parse_scale(std::string_view text) {
  const std::optional<double> value = decimal(text);
  if (!value || *value < kMinScale || *value > kMaxScale) return std::nullopt;
  return value;
}

ScaleChoice choose_scale(const ScaleSources& sources) {
  ScaleChoice choice;
  const auto chosen = [&](double scale, ScaleSource source) {
    choice.scale = scale;
    choice.source = source;
    return choice;
  };
  if (sources.option) return chosen(held(*sources.option), ScaleSource::Option);
  // An empty variable counts as not set.
  if (sources.environment && !sources.environment->empty()) {
    if (const std::optional<double> scale = parse_scale(*sources.environment))
      return chosen(*scale, ScaleSource::Environment);
    choice.note = "qorv2000: QORV2000_SCALE=" + shown(*sources.environment) +
                  " is not a number from 1 to 4 (such as 1.5); ignored";
  }
  if (const std::optional<double> scale = sources.xft_dpi ? dpi_scale(*sources.xft_dpi) : std::nullopt)
    return chosen(*scale, ScaleSource::XftDpi);
  if (const std::optional<double> scale = sources.gdk_scale ? whole_scale(*sources.gdk_scale) : std::nullopt)
    return chosen(*scale, ScaleSource::GdkScale);
  return choice;
}

int outer_width_px(const WindowSize& window, double scale) {
  return twips_to_px_at(window.client_width_twips, scale) + scaled_px_at(window.frame.left, scale) +
         scaled_px_at(window.frame.right, scale);
}

int outer_height_px(const WindowSize& window, double scale) {
  return twips_to_px_at(window.client_height_twips, scale) + scaled_px_at(window.frame.top, scale) +
         scaled_px_at(window.frame.bottom, scale);
}

ScaleFit fit_scale(double asked, const std::vector<WindowSize>& windows, const Rect& work_area) {
  ScaleFit fit{asked, ""};
  if (work_area.empty() || asked <= kMinScale || fits(windows, work_area, asked)) return fit;
  // Multiples of the step are exact in binary, so the steps down land on them exactly.
  double scale = std::floor(asked / kScaleStep) * kScaleStep;
  if (scale >= asked) scale -= kScaleStep;
  while (scale > kMinScale && !fits(windows, work_area, scale)) scale -= kScaleStep;
  fit.scale = std::max(scale, kMinScale);
  fit.note = "qorv2000: a scale of " + format_scale(asked) + " does not fit this screen's work area (" +
             std::to_string(work_area.w) + " x " + std::to_string(work_area.h) + "); using " + format_scale(fit.scale);
  return fit;
}

std::string format_scale(double scale) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", scale);
  return text;
}

}  // namespace qorv
