// Operating-system calls by the names the game knows them by, screen facts, the program's
// folder, message boxes and reading a text file line by line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qorv {

class Form;
class Canvas;

struct RECT {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct POINTAPI {
  std::int32_t x = 0, y = 0;
};

inline constexpr long HWND_TOPMOST = -1;
inline constexpr long HWND_NOTOPMOST = -2;
inline constexpr long SWP_NOSIZE = 1;
inline constexpr long SWP_NOMOVE = 2;
inline constexpr long SRCCOPY = 0xCC0020;

// Message box flags and results.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONSTOP = 0x10;  // critical, also the error icon
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_TASKMODAL = 0x2000;
inline constexpr int IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7;

long SetWindowPos(Form& hwnd, long hwnd_insert_after, long x, long y, long cx, long cy, long flags);
long ClipCursor(const RECT* rect);
long SetCursorPos(long x, long y);
long GetCursorPos(POINTAPI* point);
long BitBlt(Canvas* dest, long x, long y, long width, long height, Canvas* src, long sx, long sy, long rop);
int MessageBoxA(Form* owner, const std::string& text, const std::string& title, unsigned flags);
// A message box under the game's title, "Qorv 2000".
int MsgBox(const std::string& text, unsigned flags);

namespace Screen {
float TwipsPerPixelX();
float TwipsPerPixelY();
float Width();   // twips
float Height();  // twips
}  // namespace Screen

// Opens standard input, output and error on /dev/null where the program was started with them
// closed (as some launchers do): otherwise the first file or display connection opened takes
// their place, and a message for standard error would be written into it. First thing in main.
void open_standard_descriptors();

// The program's own folder, without a trailing separator.
std::string AppPath();
// The folder that holds the settings file, without a trailing separator: the program's folder, or the
// player's own folder when the program's folder cannot be written.
std::string SettingsFolder();
// The program's folder joined with a file name.
std::string path_in_program_folder(const std::string& file_name);

// A text file read line by line; lines end with LF, CRLF or CR. Only an ordinary file opens (a
// named pipe or a device never blocks or feeds the game without end), at most kMaxBytes of it
// are read, and very long lines are cut (their rest is skipped): a strange file never takes
// unbounded time or memory.
class TextFile {
 public:
  static constexpr std::size_t kMaxLine = 64 * 1024;
  static constexpr std::uint64_t kMaxBytes = 4 * 1024 * 1024;
  TextFile();
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  bool open(const std::string& path);
  bool is_open() const;
  bool eof() const;
  std::string line_input();
  void close();

 private:
  struct Source;
  std::unique_ptr<Source> source_;
  std::string next_;
  bool has_next_ = false;
  void read_ahead();
};

}  // namespace qorv
