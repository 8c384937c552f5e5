// Pointer confinement, placement and tracking through the operating-system calls.
#include "game/cursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/form.h"

namespace qorv {

namespace {

// modClipCuror's own state: screen twips per pixel and the last rectangle handed to ClipCursor.
// Twips to a screen pixel, as the screen has them: 7.5 at twice the density. Rounding them to a
// whole number would confine the pointer to a rectangle off the window at such a scale.
double g_twips_x = 15;
double g_twips_y = 15;
RECT g_rect;

// modCursorPosition's points.
POINTAPI g_point;
CursorPoint16 g_point16;

// Whole number to nearest, ties to even, as the conversions of the pointer routines round.
std::int32_t round32(double v) {
  if (!std::isfinite(v)) return 0;
  const double r = std::nearbyint(v);
  return static_cast<std::int32_t>(std::clamp(r, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                              static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

std::int16_t to16(std::int32_t v) {
  return static_cast<std::int16_t>(
      std::clamp<std::int32_t>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

void read_twips_per_pixel() {
  g_twips_x = std::max(1.0, static_cast<double>(Screen::TwipsPerPixelX()));
  g_twips_y = std::max(1.0, static_cast<double>(Screen::TwipsPerPixelY()));
}

}  // namespace

void ClipCursorToForm(Form& frm) {
  read_twips_per_pixel();
  // The window's outer rectangle, title bar and border included.
  g_rect.Left = round32(static_cast<double>(frm.Left.get()) / g_twips_x);
  g_rect.Top = round32(static_cast<double>(frm.Top.get()) / g_twips_y);
  g_rect.Right = round32(static_cast<double>(frm.Width.get()) / g_twips_x + g_rect.Left);
  g_rect.Bottom = round32(static_cast<double>(frm.Height.get()) / g_twips_y + g_rect.Top);
  ClipCursor(&g_rect);
}

void ReleaseCursor(Form& /*frm*/) {
  read_twips_per_pixel();
  g_rect.Left = 0;
  g_rect.Top = 0;
  g_rect.Right = round32(static_cast<double>(Screen::Width()) / g_twips_x);
  g_rect.Bottom = round32(static_cast<double>(Screen::Height()) / g_twips_y);
  ClipCursor(&g_rect);
}

void MoveCursor(std::int16_t x, std::int16_t y) { SetCursorPos(x, y); }

void ReadCursorPosition() {
  GetCursorPos(&g_point);
  g_point16.x = to16(g_point.x);
  g_point16.y = to16(g_point.y);
}

const CursorPoint16& cursor_position() { return g_point16; }

}  // namespace qorv
