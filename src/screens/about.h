// The about box: the credits from credits.txt, drawn once into a hidden buffer, rise through
// the window one pixel every 50 ms and start again from the bottom.
#pragma once

#include <cstdint>
#include <string>

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class AboutBox : public Form {
 public:
  AboutBox();

  PictureBox credits_buffer{*this};  // the credits buffer
  Timer scroll_timer{*this};         // the scroller

  std::string CreditLine;
  std::int32_t ScrollY = 0;
  std::int32_t BufferHeight = 0;
  std::int32_t BufferWidth = 0;
  std::int32_t ScrollX = 0;

  // The buffer is never taller than this, whatever line 1 of the credits announces.
  static constexpr std::int32_t kMaxBufferPx = 16384;

  void Form_Load() override;
  void Form_KeyDown(int& keycode, int shift) override;
  void Form_Unload(int& cancel) override;
  void PrintText(const std::string& text);
  void scroll_credits();

 protected:
  void create_controls() override;

 private:
  void rewind_scroll();
};

// The buffer's height in pixels for line 1 of credits.txt: the number it starts with, times the
// line height, plus 200; text that does not start with a number counts as no lines. Negative
// counts count as none, and the result never exceeds AboutBox::kMaxBufferPx.
std::int32_t credits_buffer_height(const std::string& first_line, float line_height_px);

// The about box object: about_box() loads it (hidden) when it is not loaded, as any reference to a
// window does; about_box_object() gives it as it is.
AboutBox& about_box_object();
AboutBox& about_box();

}  // namespace qorv
