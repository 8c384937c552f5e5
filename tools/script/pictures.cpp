// The screen's pixels in the game's own, and the runner's comparison of windows with their shots.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/render.h"
#include "platform/twips.h"
#include "platform/value.h"
#include "script/own_pixels.h"
#include "script/runner.h"

namespace qorv::script {

int own_screen_px(int px) { return static_cast<int>(std::floor((px + 0.5) / display_scale())); }

std::string in_own_px(const std::string& call) {
  if (display_scale() == 1.0 || !(call.starts_with("ClipCursor ") || call.starts_with("SetCursorPos "))) return call;
  std::istringstream in(call);
  std::string word, out;
  in >> out;
  while (in >> word) {
    const auto v = parse_integer(word);
    out += ' ' + (v ? std::to_string(own_screen_px(static_cast<int>(*v))) : word);
  }
  return out;
}

std::string scaled_shot_name(const std::string& file) {
  const std::size_t dot = file.rfind('.');
  const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
  return stem + "@" + format_float(static_cast<float>(display_scale())) + "x" +
         (dot == std::string::npos ? "" : file.substr(dot));
}

// --- Pictures -----------------------------------------------------------------------------------

// match WINDOW FILE [TOLERANCE]: the window as a shot shows it against a checked-in picture. A
// pixel matches when no colour channel is off by more than TOLERANCE (default 16); up to one
// pixel in a hundred may miss, for text drawn by another version of the font library.
void Runner::match(const Line& line) {
  need_args(line, 2, 3);
  const std::string where = std::to_string(line.number) + ": ";
  const Target t = window_arg(line);
  if (!t.form->loaded()) fail(kScriptError, where + line.tokens[1] + " is not loaded");
  int tolerance = 16;
  if (line.tokens.size() > 3) {
    auto v = parse_integer(line.tokens[3]);
    if (!v || *v < 0 || *v > 255) fail(kScriptError, where + "a tolerance is 0 to 255: " + line.tokens[3]);
    tolerance = static_cast<int>(*v);
  }
  std::string file = line.tokens[2];
  if (file.empty() || file[0] != '/') file = shots_folder + "/" + file;
  if (display_scale() != 1.0) {
    // At a display scale the window is compared with its shot at that scale (menu@2x.png), where
    // there is one: the pixels differ, the game does not.
    file = scaled_shot_name(file);
    if (!update_shots && !std::filesystem::exists(file)) return;
  }
  if (update_shots) {
    if (!backend_.write_png(*t.form, file)) fail(kScriptError, where + "cannot write " + file);
    return;
  }
  Raster want;
  if (!HeadlessBackend::read_png(file, want)) fail(kScriptError, where + "cannot read " + file);
  Raster got;
  backend_.render(*t.form, got);
  if (got.width != want.width || got.height != want.height)
    fail(kExpectFailed, where + line.tokens[1] + " is " + std::to_string(got.width) + " x " +
                            std::to_string(got.height) + " pixels, " + line.tokens[2] + " " +
                            std::to_string(want.width) + " x " + std::to_string(want.height));
  std::size_t missed = 0;
  int worst = 0;
  for (std::size_t i = 0; i < got.pixels.size(); ++i) {
    int off = 0;
    for (int shift = 0; shift <= 16; shift += 8)
      off = std::max(off, std::abs(static_cast<int>((got.pixels[i] >> shift) & 0xFF) -
                                   static_cast<int>((want.pixels[i] >> shift) & 0xFF)));
    worst = std::max(worst, off);
    if (off > tolerance) ++missed;
  }
  if (missed * 100 > got.pixels.size())
    fail(kExpectFailed, where + line.tokens[1] + " differs from " + line.tokens[2] + " in " + std::to_string(missed) +
                            " of " + std::to_string(got.pixels.size()) + " pixels (by up to " + std::to_string(worst) +
                            ")");
}

}  // namespace qorv::script
