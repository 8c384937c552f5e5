// Operating-system calls, screen facts and text files, on top of the backend.
#include "platform/system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <utility>

#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "settings/line_reader.h"
#include "settings/regular_file.h"

namespace qorv {

// Only the topmost state is acted on: position, size and flags are unnamed and ignored. Any other
// value of `hwnd_insert_after` returns 0 and changes nothing.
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
    // Without a rectangle the pointer gets the whole screen as its bounds, which ends an earlier,
    // tighter clip.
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
  // Plain copying is the one raster operation handled; another code or a null canvas returns 0
  // with nothing drawn.
  if (!dest || !src || rop != SRCCOPY) return 0;
  // In pixels of the game's own, as the drawing surfaces measure in pixel scale mode; copied in the
  // screen's.
  auto px = [](long v) { return twips_to_px(own_px_to_twips(static_cast<int>(v))); };
  dest->copy_from(*src, px(x), px(y), px(width), px(height), px(sx), px(sy));
  return 1;
}

int MessageBoxA(Form* owner, const std::string& text, const std::string& title, unsigned flags) {
  return app().backend().message_box(owner, text, title, flags);
}

int MsgBox(const std::string& text, unsigned flags) { return MessageBoxA(nullptr, text, "Qorv 2000", flags); }

namespace Screen {
float TwipsPerPixelX() { return twips_per_pixel(); }
float TwipsPerPixelY() { return twips_per_pixel(); }
float Width() { return px_to_twips(app().backend().screen_width_px()); }
float Height() { return px_to_twips(app().backend().screen_height_px()); }
}  // namespace Screen

// Trailing slashes are stripped down to a length of one, so "/games/" becomes "/games" while the
// root folder stays "/" instead of turning into an empty string.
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

// `fd` must stay declared before `reader`: members are built in that order, and the reader is made
// from the descriptor that `fd` already owns.
struct TextFile::Source {
  explicit Source(settings::UniqueFd file) : fd(std::move(file)), reader(fd.get(), TextFile::kMaxLine) {}
  settings::UniqueFd fd;
  settings::LineReader reader;
};

// Constructor and destructor are defined here, after `Source`, because the unique_ptr needs the
// complete type to delete it.
TextFile::TextFile() = default;
TextFile::~TextFile() = default;

void open_standard_descriptors() {
  // open() takes the lowest free number, so each missing one is filled in turn.
  for (int fd = 0; fd <= 2; ++fd) {
    // EBADF means the number is closed; a descriptor that is open is left alone.
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

// Any earlier file is closed first, so a failed open leaves the object closed with eof() true.
bool TextFile::open(const std::string& path) {
  close();
  struct stat info {};
  settings::UniqueFd fd = settings::open_regular_file(path, info);
  if (!fd.valid()) return false;
  // The file is an ordinary one now; reads of it should block as usual.
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  source_ = std::make_unique<Source>(std::move(fd));
  read_ahead();
  return true;
}

bool TextFile::is_open() const { return source_ != nullptr; }

bool TextFile::eof() const { return !has_next_; }

std::string TextFile::line_input() {
  std::string line = std::move(next_);
  if (has_next_) read_ahead();
  return line;
}

void TextFile::close() {
  source_.reset();
  next_.clear();
  has_next_ = false;
}

// The limit is tested on both sides of the read: a count of exactly 4194304 bytes still passes,
// but a line whose reading takes it higher is dropped whole and counts as the end.
void TextFile::read_ahead() {
  next_.clear();
  has_next_ = source_ && source_->reader.bytes_read() <= kMaxBytes && source_->reader.next(next_) &&
              source_->reader.bytes_read() <= kMaxBytes;
  if (!has_next_) next_.clear();
}

}  // namespace qorv
