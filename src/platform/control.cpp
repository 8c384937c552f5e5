// Controls: creation values, named properties and the built-in behaviour of scroll bars and
// text boxes.
#include "platform/control.h"

#include <algorithm>
#include <cmath>

#include "art/pictures.h"
#include "platform/app.h"
#include "platform/form.h"

namespace qorv {

namespace {

Accessor picture_access(Prop<std::string>& p) {
  return {[&p] { return p.get().empty() ? std::string("none") : p.get(); },
          [&p](const std::string& s) {
            if (s == "none" || s.empty()) {
              p = std::string();
              return true;
            }
            if (!art::find_picture(s)) return false;
            p = s;
            return true;
          }};
}

void describe_font(Prop<FontSpec>& font, AccessorMap& props) {
  props["FontName"] = {[&font] { return font.get().family; },
                       [&font](const std::string& s) {
                         FontSpec f = font;
                         f.family = s;
                         font = f;
                         return true;
                       }};
  props["FontSize"] = {[&font] { return format_float(font.get().size); },
                       [&font](const std::string& s) {
                         auto v = parse_float(s);
                         if (!v || *v <= 0 || *v > 200) return false;
                         FontSpec f = font;
                         f.size = *v;
                         font = f;
                         return true;
                       }};
  props["FontBold"] = {[&font] { return std::string(font.get().bold ? "true" : "false"); }, nullptr};
  props["FontItalic"] = {[&font] { return std::string(font.get().italic ? "true" : "false"); }, nullptr};
}

// Number of characters (code points) in UTF-8 text, and the byte offset of character n.
std::size_t utf8_length(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
std::size_t utf8_offset(const std::string& s, int chars) {
  std::size_t i = 0;
  for (int n = 0; i < s.size() && n < chars; ++n) {
    ++i;
    while (i < s.size() && (s[i] & 0xC0) == 0x80) ++i;
  }
  return i;
}

}  // namespace

Control::Control(Form& form, Kind kind) : form_(&form), kind_(kind) {}

std::string Control::display_name() const {
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::reset() {
  Left.init(0);
  Top.init(0);
  Width.init(0);
  Height.init(0);
  Visible.init(true);
  Enabled.init(true);
  Tag.init("");
  MouseIcon.init("");
}

void Control::describe(AccessorMap& props) {
  props["Left"] = access(Left);
  props["Top"] = access(Top);
  props["Width"] = access(Width);
  props["Height"] = access(Height);
  props["Visible"] = access(Visible);
  props["Enabled"] = access(Enabled);
  props["Tag"] = access(Tag);
  props["MouseIcon"] = {[this] { return MouseIcon.get().empty() ? std::string("none") : MouseIcon.get(); }, nullptr};
}

void Control::mark_dirty() { form_->dirty = true; }

void Control::property_changed(const void* which) {
  // A tag is never seen: writing it (the play field does, whenever the pointer moves) needs no
  // repaint.
  if (which != &Tag) mark_dirty();
}

float Control::abs_left() const { return container ? container->abs_left() + Left.get() : Left.get(); }
float Control::abs_top() const { return container ? container->abs_top() + Top.get() : Top.get(); }
bool Control::shown() const { return Visible.get() && (!container || container->shown()); }

void place(Control& c, float left, float top, float width, float height) {
  c.Left = left;
  c.Top = top;
  c.Width = width;
  c.Height = height;
}

// --- Label ---------------------------------------------------------------------------------

void Label::reset() {
  Control::reset();
  Caption.init("");
  ForeColor.init(kBlack);
  BackColor.init(RGB(192, 192, 192));
  Transparent.init(false);
  Font.init(FontSpec{});
  Alignment.init(0);
  WordWrap.init(false);
  BorderStyle.init(0);
}

void Label::describe(AccessorMap& props) {
  Control::describe(props);
  props["Caption"] = access(Caption);
  props["ForeColor"] = access(ForeColor);
  props["BackColor"] = access(BackColor);
  props["Alignment"] = access(Alignment);
  props["BorderStyle"] = access(BorderStyle);
  props["BackStyle"] = {[this] { return std::string(Transparent.get() ? "0" : "1"); }, nullptr};
  describe_font(Font, props);
}

void place_label(Label& l, float left, float top, float width, float height, const std::string& caption, Color fore,
                 Color back, const FontSpec& font) {
  place(l, left, top, width, height);
  l.Caption = caption;
  l.ForeColor = fore;
  l.BackColor = back;
  l.Font = font;
}

void light_choice(Label& plain, Label& lit, bool lit_shown) {
  plain.Visible = !lit_shown;
  lit.Visible = lit_shown;
}

// --- Image ---------------------------------------------------------------------------------

void Image::reset() {
  Control::reset();
  Picture.init("");
}

void Image::describe(AccessorMap& props) {
  Control::describe(props);
  props["Picture"] = picture_access(Picture);
}

// --- PictureBox ----------------------------------------------------------------------------

void PictureBox::reset() {
  Control::reset();
  Picture.init("");
  AutoSize.init(false);
  BorderStyle.init(0);
  BackColor.init(RGB(192, 192, 192));
  canvas = Canvas{};
  canvas.set_back_color(BackColor.get());
}

void PictureBox::describe(AccessorMap& props) {
  Control::describe(props);
  props["Picture"] = picture_access(Picture);
  props["AutoSize"] = access(AutoSize);
  props["BorderStyle"] = access(BorderStyle);
  props["BackColor"] = access(BackColor);
  props["ScaleWidth"] = {[this] { return format_float(canvas.ScaleWidth()); }, nullptr};
  props["ScaleHeight"] = {[this] { return format_float(canvas.ScaleHeight()); }, nullptr};
  props["CurrentX"] = access(canvas.CurrentX);
  props["CurrentY"] = access(canvas.CurrentY);
}

void PictureBox::fit_canvas() {
  // The drawing covers the inner area; a huge size is cut to what a surface can hold.
  constexpr int kMaxPx = 16384;
  const int w = std::clamp(static_cast<int>(std::lround(Width.get() / kTwipsPerPixel)) - 2 * border_px(), 0, kMaxPx);
  const int h = std::clamp(static_cast<int>(std::lround(Height.get() / kTwipsPerPixel)) - 2 * border_px(), 0, kMaxPx);
  if (w != canvas.width_px() || h != canvas.height_px()) canvas.resize(w, h);
}

void PictureBox::property_changed(const void* which) {
  if (which == &Picture || which == &AutoSize) {
    if (AutoSize.get()) {
      if (const art::Picture* pic = art::find_picture(Picture.get())) {
        Width.init(static_cast<float>(pic->width + 2 * border_px()) * kTwipsPerPixel);
        Height.init(static_cast<float>(pic->height + 2 * border_px()) * kTwipsPerPixel);
        fit_canvas();
      }
    }
  } else if (which == &Width || which == &Height || which == &BorderStyle) {
    fit_canvas();
  } else if (which == &BackColor) {
    canvas.set_back_color(BackColor.get());
  }
  mark_dirty();
}

// --- Frame, Shape ----------------------------------------------------------------------------

void Frame::reset() {
  Control::reset();
  BackColor.init(RGB(192, 192, 192));
  BorderStyle.init(0);
}

void Frame::describe(AccessorMap& props) {
  Control::describe(props);
  props["BackColor"] = access(BackColor);
}

void Shape::reset() {
  Control::reset();
  BorderColor.init(kBlack);
  BorderWidth.init(1);
}

void Shape::describe(AccessorMap& props) {
  Control::describe(props);
  props["BorderColor"] = access(BorderColor);
  props["BorderWidth"] = access(BorderWidth);
}

// --- ScrollBar -------------------------------------------------------------------------------

void ScrollBar::reset() {
  Control::reset();
  Min.init(0);
  Max.init(32767);
  Value.init(0);
  dragging_ = false;
}

void ScrollBar::describe(AccessorMap& props) {
  Control::describe(props);
  props["Min"] = access(Min);
  props["Max"] = access(Max);
  props["Value"] = access(Value);
}

void ScrollBar::property_changed(const void* which) {
  mark_dirty();
  if (which == &Min || which == &Max) {
    // A new range takes the value along, quietly.
    const int lo = std::min(Min.get(), Max.get()), hi = std::max(Min.get(), Max.get());
    Value.init(std::clamp(Value.get(), lo, hi));
    return;
  }
  if (which != &Value) return;
  const int lo = std::min(Min.get(), Max.get()), hi = std::max(Min.get(), Max.get());
  if (Value.get() < lo || Value.get() > hi) Value.init(std::clamp(Value.get(), lo, hi));
  if (in_drag_update_) {
    if (Scroll) Scroll();
  } else if (Change) {
    Change();
  }
}

int ScrollBar::arrow_px() const {
  const int w = static_cast<int>(Width.get() / kTwipsPerPixel);
  const int h = static_cast<int>(Height.get() / kTwipsPerPixel);
  return std::min(h, w / 3);
}

int ScrollBar::thumb_pos_px() const {
  const int w = static_cast<int>(Width.get() / kTwipsPerPixel);
  const int a = arrow_px();
  const int travel = std::max(0, w - 3 * a);
  const int span = Max.get() - Min.get();
  if (span == 0) return a;
  return a + static_cast<int>(std::lround(static_cast<double>(Value.get() - Min.get()) * travel / span));
}

int ScrollBar::value_at_px(float thumb_left_px) const {
  const int w = static_cast<int>(Width.get() / kTwipsPerPixel);
  const int a = arrow_px();
  const int travel = std::max(1, w - 3 * a);
  const double f = std::clamp((thumb_left_px - a) / travel, 0.0f, 1.0f);
  return Min.get() + static_cast<int>(std::lround(f * (Max.get() - Min.get())));
}

void ScrollBar::builtin_mouse_down(float x, float) {
  const float px = x / kTwipsPerPixel;
  const float w = Width.get() / kTwipsPerPixel;
  const int a = arrow_px();
  const int thumb = thumb_pos_px();
  const int step = Max.get() >= Min.get() ? 1 : -1;
  if (px < a) {
    Value = std::clamp(Value.get() - step, std::min(Min.get(), Max.get()), std::max(Min.get(), Max.get()));
  } else if (px >= w - a) {
    Value = std::clamp(Value.get() + step, std::min(Min.get(), Max.get()), std::max(Min.get(), Max.get()));
  } else if (px >= thumb && px < thumb + a) {
    dragging_ = true;
    drag_offset_px_ = px - thumb;
  } else {
    // The trough moves the bar one step towards the click.
    const int dir = px < thumb ? -step : step;
    Value = std::clamp(Value.get() + dir, std::min(Min.get(), Max.get()), std::max(Min.get(), Max.get()));
  }
}

void ScrollBar::builtin_mouse_move(float x, float) {
  if (!dragging_) return;
  const int v = value_at_px(x / kTwipsPerPixel - drag_offset_px_);
  in_drag_update_ = true;
  Value = v;
  in_drag_update_ = false;
}

void ScrollBar::builtin_mouse_up(float x, float y) {
  if (!dragging_) return;
  builtin_mouse_move(x, y);
  dragging_ = false;
  mark_dirty();
  // The end of a drag reports the final value once more.
  if (Change) Change();
}

// --- TextBox ---------------------------------------------------------------------------------

void TextBox::reset() {
  Control::reset();
  Text.init("");
  MaxLength.init(0);
  Font.init(FontSpec{});
  ForeColor.init(kBlack);
  BackColor.init(kWhite);
  SelStart = 0;
}

void TextBox::describe(AccessorMap& props) {
  Control::describe(props);
  props["Text"] = access(Text);
  props["MaxLength"] = access(MaxLength);
  props["SelStart"] = access(SelStart);
  props["HasFocus"] = {[this] { return std::string(has_focus() ? "true" : "false"); }, nullptr};
}

void TextBox::SetFocus() {
  form().focus = this;
  mark_dirty();
}

bool TextBox::has_focus() const { return form().focus == this; }

void TextBox::builtin_mouse_down(float, float) { SetFocus(); }

void TextBox::insert_text(const std::string& utf8) {
  std::string text = Text.get();
  const int len = static_cast<int>(utf8_length(text));
  SelStart = std::clamp(SelStart, 0, len);
  // Control characters are not text; the box takes as much as its maximum length allows.
  std::string add;
  int room = MaxLength.get() > 0 ? MaxLength.get() - len : 1 << 30;
  for (std::size_t i = 0; i < utf8.size() && room > 0;) {
    std::size_t n = 1;
    while (i + n < utf8.size() && (utf8[i + n] & 0xC0) == 0x80) ++n;
    if (static_cast<unsigned char>(utf8[i]) >= 0x20 && utf8[i] != 0x7F) {
      add.append(utf8, i, n);
      --room;
    }
    i += n;
  }
  if (add.empty()) return;
  text.insert(utf8_offset(text, SelStart), add);
  SelStart += static_cast<int>(utf8_length(add));
  Text = text;
}

void TextBox::edit_key(int keycode) {
  std::string text = Text.get();
  const int len = static_cast<int>(utf8_length(text));
  SelStart = std::clamp(SelStart, 0, len);
  switch (keycode) {
    case kKeyBack:
      if (SelStart > 0) {
        const std::size_t from = utf8_offset(text, SelStart - 1), to = utf8_offset(text, SelStart);
        text.erase(from, to - from);
        --SelStart;
        Text = text;
      }
      break;
    case kKeyDelete:
      if (SelStart < len) {
        const std::size_t from = utf8_offset(text, SelStart), to = utf8_offset(text, SelStart + 1);
        text.erase(from, to - from);
        Text = text;
      }
      break;
    case kKeyLeft: SelStart = std::max(0, SelStart - 1); break;
    case kKeyRight: SelStart = std::min(len, SelStart + 1); break;
    case kKeyHome: SelStart = 0; break;
    case kKeyEnd: SelStart = len; break;
    default: return;
  }
  mark_dirty();
}

// --- Timer -----------------------------------------------------------------------------------

void Timer::reset() {
  Control::reset();
  Visible.init(false);
  Interval.init(0);
  running = false;
}

void Timer::describe(AccessorMap& props) {
  props["Enabled"] = access(Enabled);
  props["Interval"] = access(Interval);
}

void Timer::schedule() {
  if (!app().has_backend()) return;
  const std::int64_t interval = std::max<std::int64_t>(std::int64_t{Interval.get()} * 1'000'000, App::kPassPeriodNs);
  due_ns = app().now_ns() + interval;
}

void Timer::property_changed(const void* which) {
  if (which == &Enabled || which == &Interval) schedule();
}

// --- MenuItem --------------------------------------------------------------------------------

void MenuItem::reset() {
  Control::reset();
  Caption.init("");
}

void MenuItem::describe(AccessorMap& props) {
  props["Caption"] = access(Caption);
  props["Enabled"] = access(Enabled);
  props["Visible"] = access(Visible);
}

}  // namespace qorv
