// Operating-system calls, screen facts and text files, on top of the backend.
#include "platform/system.h"

#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/form.h"

namespace qorv {

long SetWindowPos(Form& hwnd, long hwnd_insert_after, long, long, long, long, long) {
  if (hwnd_insert_after != HWND_TOPMOST && hwnd_insert_after != HWND_NOTOPMOST) return 0;
  hwnd.topmost = hwnd_insert_after == HWND_TOPMOST;
  app().backend().set_topmost(hwnd, hwnd.topmost);
  return 1;
}

long ClipCursor(const RECT* rect) {
  if (rect) {
    app().backend().clip_cursor(rect->Left, rect->Top, rect->Right, rect->Bottom);
  } else {
    app().backend().clip_cursor(0, 0, app().backend().screen_width_px(), app().backend().screen_height_px());
  }
  return 1;
}

long SetCursorPos(long x, long y) {
  app().backend().set_cursor_pos(static_cast<int>(x), static_cast<int>(y));
  return 1;
}

long GetCursorPos(POINTAPI* point) {
  int x = 0, y = 0;
  app().backend().get_cursor_pos(x, y);
  point->x = x;
  point->y = y;
  return 1;
}

long BitBlt(Canvas* dest, long x, long y, long width, long height, Canvas* src, long sx, long sy, long rop) {
  if (!dest || !src || rop != SRCCOPY) return 0;
  dest->copy_from(*src, static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height),
                  static_cast<int>(sx), static_cast<int>(sy));
  return 1;
}

int MessageBoxA(Form* owner, const std::string& text, const std::string& title, unsigned flags) {
  return app().backend().message_box(owner, text, title, flags);
}

int MsgBox(const std::string& text, unsigned flags) { return MessageBoxA(nullptr, text, "Qorv 2000", flags); }

namespace Screen {
float TwipsPerPixelX() { return kTwipsPerPixel; }
float TwipsPerPixelY() { return kTwipsPerPixel; }
float Width() { return static_cast<float>(app().backend().screen_width_px()) * kTwipsPerPixel; }
float Height() { return static_cast<float>(app().backend().screen_height_px()) * kTwipsPerPixel; }
}  // namespace Screen

std::string AppPath() {
  std::string p = app().backend().program_folder();
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string SettingsFolder() {
  std::string p = app().backend().settings_folder();
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string path_in_program_folder(const std::string& file_name) { return AppPath() + "/" + file_name; }

bool TextFile::open(const std::string& path) {
  in_.open(path, std::ios::binary);
  return in_.is_open();
}

bool TextFile::eof() { return !in_.is_open() || in_.peek() == std::ifstream::traits_type::eof(); }

std::string TextFile::line_input() {
  std::string line;
  for (int ch; (ch = in_.get()) != std::ifstream::traits_type::eof();) {
    if (ch == '\n') break;
    if (ch == '\r') {
      if (in_.peek() == '\n') in_.get();
      break;
    }
    if (line.size() < kMaxLine) line.push_back(static_cast<char>(ch));
  }
  return line;
}

}  // namespace qorv
