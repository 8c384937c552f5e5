// Choosing the display scale at start: what the player and the desktop say, asked in order, and
// the largest scale the game's windows fit on the screen at. The lookups themselves (the X
// resources, the environment) are the backend's; this is what is made of their answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form.h"
#include "platform/rect.h"
#include "platform/twips.h"

namespace qorv {

// A scale that does not fit is lowered to a multiple of this.
inline constexpr double kScaleStep = 0.25;

// A scale as the player writes it (--scale, QORV2000_SCALE): a decimal number from 1 to 4, such
// as 2 or 1.5; nothing for anything else.
std::optional<double> parse_scale(std::string_view text);

// What each place the scale may come from says, in the order they are asked; nothing where a
// place says nothing (a variable not set, no X display).
struct ScaleSources {
  std::optional<double> option;            // --scale, checked by the command line
  std::optional<std::string> environment;  // QORV2000_SCALE
  std::optional<std::string> xft_dpi;      // the X resource Xft.dpi, dots per inch (96 is 1)
  std::optional<std::string> gdk_scale;    // GDK_SCALE, a whole number
};

// Where a chosen scale came from.
enum class ScaleSource { Nothing, Option, Environment, XftDpi, GdkScale };

struct ScaleChoice {
  double scale = 1.0;
  ScaleSource source = ScaleSource::Nothing;  // Nothing: nothing usable was said, and the scale is 1
  // One line for standard error (an unusable QORV2000_SCALE), or "".
  std::string note;
};

// The first usable answer, held to 1..4; 1 when none is.
ScaleChoice choose_scale(const ScaleSources& sources);

// A window as the fit is measured: its client area in twips and its frame in the game's own
// pixels (at 1x), which grows with the scale like the rest of the window.
struct WindowSize {
  double client_width_twips = 0, client_height_twips = 0;
  FrameMetrics frame;
};

// The window's outer width and height in screen pixels at `scale`.
int outer_width_px(const WindowSize& window, double scale);
int outer_height_px(const WindowSize& window, double scale);

struct ScaleFit {
  double scale = 1.0;
  std::string note;  // one line for standard error when the scale was lowered, or ""
};

// `asked` when every one of `windows` fits in `work_area`; else the largest multiple of 0.25 below
// it at which they all do, and never less than 1. An empty work area (not known) fits anything.
ScaleFit fit_scale(double asked, const std::vector<WindowSize>& windows, const Rect& work_area);

// A scale as messages show it: 2, 1.5, 1.25, 1.042.
std::string format_scale(double scale);

}  // namespace qorv
