// Message boxes: layout, keys and the modal wait.
#include "platform/message_box.h"

#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/render.h"
#include "platform/system.h"
#include "platform/text.h"

namespace qorv {

namespace {

constexpr int kMargin = 12;  // pixels around the content
constexpr int kIconSize = 32;
constexpr int kTextWidth = 360;  // longer text wraps
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
constexpr int kMinClientWidth = 160;
const FontSpec kBoxFont{"Verdana", 8.25f, false, false};
// The title bar is the window manager's: its letters are measured in a bold font a little larger
// than most themes use, beside room for the window's icon and three buttons, so that the title
// shows whole ("Qorv 2000", not "Qo...000").
const FontSpec kTitleFont{"Verdana", 10.0f, true, false};
constexpr int kTitleBarExtras = 120;

const char* icon_picture(unsigned flags) {
  switch (flags & 0xF0) {
    case MB_ICONSTOP: return "boxstop";
    case MB_ICONQUESTION: return "boxquestion";
    case MB_ICONEXCLAMATION: return "boxexclamation";
    case MB_ICONINFORMATION: return "boxinformation";
    default: return "";
  }
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(Form* over, std::string text, std::string title, unsigned flags)
    : Form("MsgBox"),
      box_owner_(over),
      text_(std::move(text)),
      flags_(flags),
      yes_no_((flags & 0xF) == MB_YESNO),
      retry_cancel_((flags & 0xF) == MB_RETRYCANCEL) {
  reg(icon_image, "Icon");
  reg(message, "Message");
  reg(focus_ring, "FocusRing");
  reg(button1, "Button1");
  reg(button2, "Button2");
  Caption.init(std::move(title));
}

void MessageBoxWindow::create_controls() {
  border = BorderKind::FixedSingle;
  dialog = true;
  show_in_taskbar = false;
  centre_on_show = false;
  // A Yes/No box has no way out but its answers.
  has_close_box = !yes_no_;
  owner = box_owner_;
  KeyPreview = true;
  BackColor.init(RGB(192, 192, 192));

  const std::string picture = icon_picture(flags_);
  const int text_left = kMargin + (picture.empty() ? 0 : kIconSize + kMargin);
  // Laid out in the game's own pixels with the text measured at 1x: the same box in twips at
  // every display scale.
  const std::vector<std::string> lines = wrap_words(text_, kBoxFont, kTextWidth, true);
  int text_w = 0;
  for (const std::string& line : lines) text_w = std::max(text_w, text_engine().text_width(kBoxFont, line));
  const int line_h = text_engine().line_height(kBoxFont);
  const int text_h = line_h * static_cast<int>(lines.size());
  const int content_h = std::max(picture.empty() ? 0 : kIconSize, text_h);

  const int buttons_w = button_count() * kButtonWidth + (button_count() - 1) * kButtonGap;
  const int title_w = text_engine().text_width(kTitleFont, Caption.get()) + kTitleBarExtras;
  const int client_w = std::max({text_left + text_w + kMargin, buttons_w + 2 * kMargin, title_w, kMinClientWidth});
  const int buttons_top = kMargin + content_h + 2 * kMargin;
  const int client_h = buttons_top + kButtonHeight + kMargin;

  icon_image.Visible.init(!picture.empty());
  icon_image.Picture.init(picture);
  icon_image.Left.init(own_px_to_twips(kMargin));
  icon_image.Top.init(own_px_to_twips(kMargin));
  icon_image.Width.init(own_px_to_twips(kIconSize));
  icon_image.Height.init(own_px_to_twips(kIconSize));

  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  message.Caption.init(joined);
  message.Font.init(kBoxFont);
  message.Transparent.init(true);
  message.Left.init(own_px_to_twips(text_left));
  message.Top.init(own_px_to_twips(kMargin + (content_h - text_h) / 2));
  message.Width.init(own_px_to_twips(text_w + 1));
  message.Height.init(own_px_to_twips(text_h));

  const int buttons_left = (client_w - buttons_w) / 2;
  const char* captions[2] = {yes_no_ ? "Yes" : retry_cancel_ ? "Retry" : "OK", retry_cancel_ ? "Cancel" : "No"};
  for (int n = 0; n < 2; ++n) {
    Label& b = button(n);
    b.Visible.init(n < button_count());
    b.Caption.init(captions[n]);
    b.Font.init(kBoxFont);
    b.BorderStyle.init(kButtonBorder);
    b.Alignment.init(2);
    b.Left.init(own_px_to_twips(buttons_left + n * (kButtonWidth + kButtonGap)));
    b.Top.init(own_px_to_twips(buttons_top));
    b.Width.init(own_px_to_twips(kButtonWidth));
    b.Height.init(own_px_to_twips(kButtonHeight));
    b.Click = [this, n] { press(n); };
  }
  focus_button(0);
  set_client_size(own_px_to_twips(client_w), own_px_to_twips(client_h));

  // Centred on the owner when it is on the screen, within the owner's monitor; else centred on the
  // monitor that holds the pointer.
  // Placed on the game's own pixels, as every window is.
  const int outer_w = own_px(Width.get());
  const int outer_h = own_px(Height.get());
  Backend& be = app().backend();
  Rect place = centred_in(own_px_rect(be.pointer_monitor()), outer_w, outer_h);
  if (owner && owner->loaded() && owner->Visible.get()) {
    const float cx = owner->Left.get() + owner->Width.get() / 2, cy = owner->Top.get() + owner->Height.get() / 2;
    const Rect monitor = be.monitor_at(twips_to_px(cx), twips_to_px(cy));
    place = kept_inside(own_px_rect(monitor), own_px(cx) - outer_w / 2, own_px(cy) - outer_h / 2, outer_w, outer_h);
  }
  Left.init(own_px_to_twips(place.x));
  Top.init(own_px_to_twips(place.y));
}

void MessageBoxWindow::focus_button(int n) {
  focused_ = n;
  // The focused button stands in a dark frame, as the default button of a dialog does.
  const Label& b = button(n);
  focus_ring.BorderColor = kBlack;
  focus_ring.Left = b.Left.get() - kTwipsPerPixel;
  focus_ring.Top = b.Top.get() - kTwipsPerPixel;
  focus_ring.Width = b.Width.get() + 2 * kTwipsPerPixel;
  focus_ring.Height = b.Height.get() + 2 * kTwipsPerPixel;
}

void MessageBoxWindow::press(int n) {
  if (result_ != 0) return;
  if (yes_no_) {
    result_ = n == 0 ? IDYES : IDNO;
  } else if (retry_cancel_) {
    result_ = n == 0 ? IDRETRY : IDCANCEL;
  } else {
    result_ = IDOK;
  }
}

void MessageBoxWindow::Form_KeyDown(int& keycode, int shift) {
  const int key = keycode;
  keycode = 0;
  switch (key) {
    case kKeyReturn:
    case kKeySpace: press(focused_); break;
    case kKeyTab:  // Shift+Tab backwards
      focus_button((focused_ + ((shift & kShiftMask) ? button_count() - 1 : 1)) % button_count());
      break;
    case kKeyLeft:
    case kKeyUp: focus_button((focused_ + button_count() - 1) % button_count()); break;
    case kKeyRight:
    case kKeyDown: focus_button((focused_ + 1) % button_count()); break;
    case 'Y':
      if (yes_no_) press(0);
      break;
    case 'N':
      if (yes_no_) press(1);
      break;
    case kKeyEscape:
      if (!yes_no_) press(retry_cancel_ ? 1 : 0);
      break;
    default: keycode = key; break;
  }
}

void MessageBoxWindow::Form_Unload(int&) {
  // Closed from its title bar: an OK box counts as answered, a Retry/Cancel box as cancelled.
  if (result_ == 0 && !yes_no_) result_ = retry_cancel_ ? IDCANCEL : IDOK;
}

int run_message_box(Form* owner, const std::string& text, const std::string& title, unsigned flags) {
  if (!owner) owner = app().active_form();
  MessageBoxWindow box(owner, text, title, flags);
  box.Show();
  app().run_modal(box, [&box] { return box.result() != 0; });
  const unsigned buttons = flags & 0xF;
  const int unanswered = buttons == MB_YESNO ? IDNO : buttons == MB_RETRYCANCEL ? IDCANCEL : IDOK;
  const int result = box.result() != 0 ? box.result() : unanswered;
  box.Close();
  return result;
}

}  // namespace qorv
