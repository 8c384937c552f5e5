// The about box: reads credits.txt once into the buffer credits_buffer with shadowed green lines, then the
// 50 ms tick copies the buffer one pixel higher each time.
#include "screens/about.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/system.h"
#include "platform/twips.h"
#include "shell/topmost.h"
#include "shell/windows.h"

namespace qorv {

namespace {

constexpr Color kWindowGrey = RGB(64, 64, 64);
constexpr int kBufferMarginPx = 200;

// The middle of a line too long to show whole: a centred line shows only its middle, and every
// letter is at least a pixel wide, so the middle `room` bytes (or one more, keeping the count's
// parity so that the centre stays where it was) cover all that can show. Cut at whole UTF-8
// letters. Measuring and drawing a line of 64 KiB whole would cost seconds and a picture of it.
std::string_view visible_middle(std::string_view text, std::size_t room) {
  if (text.size() <= room) return text;
  std::size_t from = (text.size() - room) / 2;
  std::size_t to = text.size() - from;
  auto continuation = [&](std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
  };
  while (from > 0 && continuation(from)) --from;
  while (continuation(to)) ++to;
  return text.substr(from, to - from);
}

}  // namespace

std::int32_t credits_buffer_height(const std::string& first_line, float line_height_px) {
  // The number at the start of the line, as a decimal with an optional fraction.
  std::size_t i = first_line.find_first_not_of(" \t");
  double lines = 0;
  if (i != std::string::npos) {
    bool negative = false;
    if (first_line[i] == '+' || first_line[i] == '-') negative = first_line[i++] == '-';
    double scale = 0;  // 0 while in the whole part, then the weight of the next fraction digit
    for (; i < first_line.size(); ++i) {
      const char c = first_line[i];
      if (c == '.' && scale == 0) {
        scale = 0.1;
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        if (scale == 0) {
          // Past the cap every further digit changes nothing: stop growing.
          lines = std::min(lines * 10 + (c - '0'), 1e9);
        } else {
          lines += (c - '0') * scale;
          scale /= 10;
        }
      } else {
        break;
      }
    }
    if (negative) lines = 0;
  }
  const double height = lines * static_cast<double>(line_height_px) + kBufferMarginPx;
  return static_cast<std::int32_t>(std::lround(std::min(height, static_cast<double>(AboutBox::kMaxBufferPx))));
}

AboutBox::AboutBox() : Form("Form11") {
  // The names scenario scripts and qorv-script's output know the window and its controls by.
  reg(credits_buffer, "P1");
  reg(scroll_timer, "Timer1");
  var("CreditLine", access(CreditLine));
  var("ScrollY", access(ScrollY));
  var("BufferHeight", access(BufferHeight));
  var("BufferWidth", access(BufferWidth));
  var("ScrollX", access(ScrollX));
  scroll_timer.Tick = [this] { scroll_credits(); };
}

void AboutBox::create_controls() {
  Caption = "About Qorv 2000 v2.0";
  BackColor = kWindowGrey;
  border = BorderKind::ToolWindow;
  show_in_taskbar = false;
  owner = &form_object(FormName::MainMenu);
  set_client_size(6690, 3765);
  // What the tick copies onto the window is lost when the window is repainted.
  canvas.AutoRedraw = false;
  // Escape closes the box as its close box does: a desktop without a window manager draws none.
  KeyPreview = true;

  place(credits_buffer, 120, 120, 6495, 3300);
  credits_buffer.BorderStyle = 1;
  credits_buffer.BackColor = kGreen;
  credits_buffer.canvas.Font = FontSpec{"Verdana", 14.25f, true, false};

  scroll_timer.Interval = 1;
  scroll_timer.Enabled = true;
}

void AboutBox::Form_Load() {
  SetTopmost(*this);

  // The buffer: kept between repaints, hidden, green 12 point letters on the window's grey,
  // measured in pixels like the window itself.
  Canvas& buffer = credits_buffer.canvas;
  buffer.AutoRedraw = true;
  credits_buffer.Visible = false;
  FontSpec font = buffer.Font;
  font.size = 12.0f;
  buffer.Font = font;
  buffer.ForeColor = kGreen;
  credits_buffer.BackColor = BackColor.get();
  buffer.set_scale_mode(kScalePixels);
  canvas.set_scale_mode(kScalePixels);

  // A missing or unreadable file reads as an empty first line and no credit lines: the box
  // opens with an empty buffer of 200 pixels.
  TextFile credits;
  credits.open(path_in_program_folder("credits.txt"));
  CreditLine = credits.line_input();
  const float line_height = buffer.TextHeight("Test Height");
  // The buffer measures in the game's own pixels, as every drawing surface in pixel scale mode.
  credits_buffer.Height = own_px_to_twips(credits_buffer_height(CreditLine, line_height));
  // Rows that would start below the buffer can never be seen: the rest of a long file is left
  // unread.
  while (!credits.eof() && buffer.CurrentY < buffer.ScaleHeight()) {
    CreditLine = credits.line_input();
    PrintText(CreditLine);
  }
  credits.close();

  rewind_scroll();
  scroll_timer.Enabled = true;
  scroll_timer.Interval = 50;
}

void AboutBox::PrintText(const std::string& whole) {
  Canvas& buffer = credits_buffer.canvas;
  // Twice the buffer's width in pixels, with room to spare for the shadow.
  const auto room = static_cast<std::size_t>(std::max(0.0f, credits_buffer.ScaleWidth())) * 2 + 16;
  const std::string text(visible_middle(whole, room));
  buffer.CurrentX = credits_buffer.ScaleWidth() / 2 - buffer.TextWidth(text) / 2;
  buffer.ForeColor = kBlack;
  const float x0 = buffer.CurrentX, y0 = buffer.CurrentY;
  // A black shadow three pixels deep, then the green letters on top.
  for (int k = 0; k < 3; ++k) {
    buffer.CurrentX = x0 + static_cast<float>(k);
    buffer.CurrentY = y0 + static_cast<float>(k);
    buffer.Print(text);
  }
  buffer.ForeColor = kGreen;
  buffer.CurrentX = x0 + 3;
  buffer.CurrentY = y0 + 3;
  buffer.Print(text);
}

void AboutBox::rewind_scroll() {
  ScrollX = 0;
  ScrollY = static_cast<std::int32_t>(std::lround(ScaleHeight()));
  BufferHeight = static_cast<std::int32_t>(std::lround(credits_buffer.ScaleHeight()));
  BufferWidth = static_cast<std::int32_t>(std::lround(credits_buffer.ScaleWidth()));
}

void AboutBox::scroll_credits() {
  BitBlt(hDC(), ScrollX, ScrollY, BufferWidth, BufferHeight, credits_buffer.hDC(), 0, 0, SRCCOPY);
  ScrollY = ScrollY - 1;
  if (ScrollY < -BufferHeight) {
    // The whole buffer has left at the top: start again from the bottom edge.
    const int interval = scroll_timer.Interval;
    scroll_timer.Enabled = false;
    rewind_scroll();
    scroll_timer.Interval = interval;
    scroll_timer.Enabled = true;
  }
}

void AboutBox::Form_KeyDown(int& keycode, int) {
  if (keycode != kKeyEscape) return;
  keycode = 0;
  Close();
}

void AboutBox::Form_Unload(int&) {
  form(FormName::MainMenu).Enabled = true;
  SetTopmost(form(FormName::MainMenu));
  scroll_timer.Enabled = false;
}

AboutBox& about_box_object() { return the_window<AboutBox>(); }
AboutBox& about_box() { return loaded_window<AboutBox>(); }

}  // namespace qorv
