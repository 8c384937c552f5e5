// Controls: creation values, named properties and the built-in behaviour of scroll bars and
// text boxes.
#include "platform/control.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/pictures.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace qorv {

namespace {

Accessor picture_access(Prop<std::string>& p) {
  return {[&p] { return p.get().empty() ? std::string("none") : p.get(); },
          [&p](const std::string& s) {
            if (s == "none" || s.empty()) {
              p = std::string();
              return true;
            }
            if (!find_picture(s)) return false;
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

// Characters of a word for word steps and double clicks: letters, digits, the underscore and
// every character beyond ASCII (names in other scripts are words too).
bool word_char(std::string_view text, std::size_t byte) {
  const auto c = static_cast<unsigned char>(text[byte]);
  return c >= 0x80 || std::isalnum(c) || c == '_';
}

// Not text: control characters (C0, DEL, C1), line breaks among them.
bool control_char(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

Control::Control(Form& form, Kind kind) : form_(&form), kind_(kind) {}

std::string Control::display_name() const { return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")"; }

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

void Control::mark_dirty() {
  // Menu items stand in the menu bar, above the client area, which only a whole frame draws.
  if (kind_ == Kind::Menu) form_->dirty = true;
  else form_->control_changed(*this);
}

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
  const int w = std::clamp(twips_to_px(Width.get()) - 2 * border_px(), 0, kMaxPx);
  const int h = std::clamp(twips_to_px(Height.get()) - 2 * border_px(), 0, kMaxPx);
  if (w != canvas.width_px() || h != canvas.height_px()) canvas.resize(w, h);
}

void PictureBox::property_changed(const void* which) {
  if (which == &Picture || which == &AutoSize) {
    if (AutoSize.get()) {
      if (const qorv::Picture pic = find_picture(Picture.get())) {
        Width.init(px_to_twips(pic.width + 2 * border_px()));
        Height.init(px_to_twips(pic.height + 2 * border_px()));
        fit_canvas();
      }
    }
  } else if (which == &Width || which == &Height || which == &BorderStyle) {
    fit_canvas();
  } else if (which == &BackColor) {
    canvas.set_back_color(BackColor.get());
  }
  Control::property_changed(which);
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
  Control::property_changed(which);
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
  const int w = twips_to_px(Width.get());
  const int h = twips_to_px(Height.get());
  return std::min(h, w / 3);
}

int ScrollBar::thumb_pos_px() const {
  const int w = twips_to_px(Width.get());
  const int a = arrow_px();
  const int travel = std::max(0, w - 3 * a);
  const int span = Max.get() - Min.get();
  if (span == 0) return a;
  return a + static_cast<int>(std::lround(static_cast<double>(Value.get() - Min.get()) * travel / span));
}

int ScrollBar::value_at_px(float thumb_left_px) const {
  const int w = twips_to_px(Width.get());
  const int a = arrow_px();
  const int travel = std::max(1, w - 3 * a);
  const double f = std::clamp((thumb_left_px - static_cast<float>(a)) / static_cast<float>(travel), 0.0f, 1.0f);
  return Min.get() + static_cast<int>(std::lround(f * (Max.get() - Min.get())));
}

void ScrollBar::builtin_mouse_down(float x, float, int, int) {
  const float px = x / kTwipsPerPixel;
  const float w = Width.get() / kTwipsPerPixel;
  // Pixel counts are small whole numbers: exact as floats.
  const float a = static_cast<float>(arrow_px());
  const float thumb = static_cast<float>(thumb_pos_px());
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
  anchor_ = caret_ = scroll_px_ = 0;
  composition_.clear();
  composition_cursor_ = 0;
  selecting_ = false;
  caret_on = false;
}

void TextBox::describe(AccessorMap& props) {
  Control::describe(props);
  props["Text"] = access(Text);
  props["MaxLength"] = access(MaxLength);
  props["SelStart"] = {[this] { return std::to_string(SelStart()); },
                       [this](const std::string& s) {
                         auto v = parse_integer(s);
                         if (!v || *v < 0) return false;
                         select(static_cast<int>(*v), static_cast<int>(*v));
                         return true;
                       }};
  props["SelLength"] = {[this] { return std::to_string(SelLength()); },
                        [this](const std::string& s) {
                          auto v = parse_integer(s);
                          if (!v || *v < 0) return false;
                          select(SelStart(), SelStart() + static_cast<int>(std::min<long long>(*v, 1 << 30)));
                          return true;
                        }};
  props["SelText"] = {[this] { return SelText(); }, nullptr};
  props["Composition"] = {[this] { return composition_; }, nullptr};
  props["ScrollX"] = {[this] { return std::to_string(scroll_px_); }, nullptr};
  props["HasFocus"] = {[this] { return std::string(has_focus() ? "true" : "false"); }, nullptr};
}

void TextBox::property_changed(const void* which) {
  if (which == &Text) {
    // Text set from outside: the caret stays where it was as far as the new text allows.
    composition_.clear();
    select(anchor_, caret_);
  } else if (which == &Width || which == &Font) {
    fit_view();
  }
  Control::property_changed(which);
}

void TextBox::SetFocus() {
  form().focus = this;
  show_caret();
  mark_dirty();
}

bool TextBox::has_focus() const { return form().focus == this; }

bool TextBox::word_at(int n) const {
  return word_char(Text.get(), utf8::offset(Text.get(), static_cast<std::size_t>(n)));
}

int TextBox::length() const { return static_cast<int>(utf8::length(Text.get())); }

std::string TextBox::SelText() const {
  const std::string& t = Text.get();
  const std::size_t from = utf8::offset(t, static_cast<std::size_t>(SelStart()));
  return t.substr(from, utf8::offset(t, static_cast<std::size_t>(SelStart() + SelLength())) - from);
}

void TextBox::select(int anchor, int caret) {
  const int len = length();
  anchor_ = std::clamp(anchor, 0, len);
  caret_ = std::clamp(caret, 0, len);
  edited();
}

void TextBox::show_caret() {
  caret_on = true;
  if (app().has_backend()) caret_since_ns = app().now_ns();
}

bool TextBox::caret_shown() const {
  return caret_on && has_focus() && SelLength() == 0 &&
         (!app().has_backend() || app().backend().window_focused(form()));
}

void TextBox::edited() {
  fit_view();
  show_caret();
  mark_dirty();
}

std::string TextBox::shown_text() const {
  if (composition_.empty()) return Text.get();
  std::string s = Text.get();
  s.insert(utf8::offset(s, static_cast<std::size_t>(caret_)), composition_);
  return s;
}

int TextBox::shown_caret() const { return caret_ + composition_cursor_; }

int TextBox::x_of(int chars) const {
  if (chars <= 0) return 0;
  const std::string s = shown_text();
  return text_engine().text_width(Font.get(),
                                  std::string_view(s).substr(0, utf8::offset(s, static_cast<std::size_t>(chars))));
}

int TextBox::view_width_px() const { return std::max(1, twips_to_px(Width.get()) - 2 * kInsetPx); }

void TextBox::fit_view() {
  if (!text_engine_ready()) return;
  // The caret (one pixel wide) stays inside the view; the view moves as little as it can, and
  // never leaves blank room at the end while text is cut off at the start (deleting scrolls back).
  const int view = view_width_px() - 1;
  const int caret_x = x_of(shown_caret());
  const int total = text_engine().text_width(Font.get(), shown_text());
  if (caret_x - scroll_px_ > view) scroll_px_ = caret_x - view;
  if (caret_x < scroll_px_) scroll_px_ = caret_x;
  scroll_px_ = std::clamp(scroll_px_, 0, std::max(0, total - view));
}

int TextBox::char_at(float x_twips) const {
  const int x = twips_to_px(x_twips) - kInsetPx + scroll_px_;
  // The boundary nearest to the point: past the middle of a letter is after it.
  const int len = length();
  int prev = 0;
  for (int i = 1; i <= len; ++i) {
    const int edge = x_of(i);
    if (x < (prev + edge + 1) / 2) return i - 1;
    prev = edge;
  }
  return len;
}

void TextBox::replace_selection(const std::string& utf8) {
  std::string text = Text.get();
  const std::size_t from = utf8::offset(text, static_cast<std::size_t>(SelStart()));
  const std::size_t to = utf8::offset(text, static_cast<std::size_t>(SelStart() + SelLength()));
  text.replace(from, to - from, utf8);
  const int caret = SelStart() + static_cast<int>(utf8::length(utf8));
  Text.init(text);  // the caret is placed here, not kept where it was
  anchor_ = caret_ = caret;
  edited();
}

void TextBox::insert_text(const std::string& typed) {
  composition_.clear();
  composition_cursor_ = 0;
  const int kept = length() - SelLength();
  int room = MaxLength.get() > 0 ? std::max(0, MaxLength.get() - kept) : 1 << 30;
  std::string add;
  for (std::size_t i = 0, n = 1; i < typed.size() && room > 0; i += n) {
    if (control_char(utf8::decode(typed, i, n))) continue;
    add.append(typed, i, n);
    --room;
  }
  if (add.empty()) {
    edited();  // a composition may have ended without text
    return;
  }
  replace_selection(add);
}

void TextBox::compose(const std::string& text, int cursor) {
  // The composition takes the place of the selection, as typing would.
  if (!text.empty() && SelLength() > 0) replace_selection("");
  composition_.clear();
  for (std::size_t i = 0, n = 1; i < text.size(); i += n)
    if (!control_char(utf8::decode(text, i, n))) composition_.append(text, i, n);
  composition_cursor_ = std::clamp(cursor, 0, static_cast<int>(utf8::length(composition_)));
  edited();
}

void TextBox::copy() const {
  if (SelLength() > 0 && app().has_backend()) app().backend().set_clipboard_text(SelText());
}

void TextBox::edit_key(int keycode, int shift) {
  const bool ctrl = (shift & kCtrlMask) != 0, extend = (shift & kShiftMask) != 0;
  // Keys that edit wait until a composition is committed; the input method has them meanwhile.
  if (!composition_.empty()) return;
  const int len = length();
  // Word steps: to the start of this or the previous word, to the end of this or the next one.
  auto is_word = [this](int n) { return word_at(n); };
  auto word_left = [&](int n) {
    while (n > 0 && !is_word(n - 1)) --n;
    while (n > 0 && is_word(n - 1)) --n;
    return n;
  };
  auto word_right = [&](int n) {
    while (n < len && !is_word(n)) ++n;
    while (n < len && is_word(n)) ++n;
    return n;
  };
  auto move = [&](int to) { select(extend ? anchor_ : to, to); };
  switch (keycode) {
    case kKeyLeft:
      if (ctrl) move(word_left(caret_));
      else if (!extend && SelLength() > 0) move(SelStart());  // a selection collapses to its start
      else move(caret_ - 1);
      break;
    case kKeyRight:
      if (ctrl) move(word_right(caret_));
      else if (!extend && SelLength() > 0) move(SelStart() + SelLength());
      else move(caret_ + 1);
      break;
    case kKeyHome: move(0); break;
    case kKeyEnd: move(len); break;
    case kKeyBack:
      if (SelLength() == 0) anchor_ = ctrl ? word_left(caret_) : std::max(0, caret_ - 1);
      replace_selection("");
      break;
    case kKeyDelete:
      if (extend && !ctrl) {  // Shift+Delete cuts
        copy();
      } else if (SelLength() == 0) {
        anchor_ = ctrl ? word_right(caret_) : std::min(len, caret_ + 1);
      }
      replace_selection("");
      break;
    case kKeyInsert:
      if (ctrl && !extend) copy();
      else if (extend && !ctrl && app().has_backend()) insert_text(app().backend().clipboard_text());
      break;
    case 'A':
      if (ctrl) select(0, len);
      break;
    case 'C':
      if (ctrl) copy();
      break;
    case 'X':
      if (ctrl && SelLength() > 0) {
        copy();
        replace_selection("");
      }
      break;
    case 'V':
      // What is pasted obeys the rules of typing: no line breaks, no more than the box holds.
      if (ctrl && app().has_backend()) insert_text(app().backend().clipboard_text());
      break;
    default: break;
  }
}

void TextBox::builtin_mouse_down(float x, float, int shift, int clicks) {
  SetFocus();
  const int at = char_at(x);
  if (clicks == 2 && length() > 0) {
    // A double click selects the word under the pointer (or the run of blanks and marks).
    const int len = length();
    auto is_word = [this](int n) { return word_at(n); };
    const int probe = std::min(at, len - 1);
    const bool word = is_word(probe);
    int from = probe, to = probe + 1;
    while (from > 0 && is_word(from - 1) == word) --from;
    while (to < len && is_word(to) == word) ++to;
    select(from, to);
  } else if (clicks >= 3) {
    select(0, length());
  } else {
    select((shift & kShiftMask) ? anchor_ : at, at);
    selecting_ = true;  // dragging from here selects
  }
}

void TextBox::builtin_mouse_move(float x, float) {
  if (selecting_) select(anchor_, char_at(x));
}

void TextBox::builtin_mouse_up(float x, float y) {
  builtin_mouse_move(x, y);
  selecting_ = false;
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
  // Where the passes of one frame run on one wake-up, a timer that does not run the passes fires
  // once a wake-up during a tick (it is due again only at the next); between ticks it keeps that
  // rate instead of waking the program at every pass. The millisecond short of the wake-up period
  // keeps it due at each wake-up however late that comes.
  std::int64_t floor = App::kPassPeriodNs;
  if (const int per_wake = app().backend().passes_per_wake(); !paces_passes && per_wake > 1)
    floor = per_wake * App::kPassPeriodNs - 1'000'000;
  const std::int64_t interval = std::max<std::int64_t>(std::int64_t{Interval.get()} * 1'000'000, floor);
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
