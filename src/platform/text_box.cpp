// The text box: a single-line editor with caret, selection, word steps, the clipboard and
// input-method composition.
#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/render.h"
#include "platform/text.h"
#include "platform/text_box.h"
#include "platform/utf8.h"

namespace qorv {

namespace {

// Characters of a word for word steps and double clicks: letters, digits, the underscore and
// every character beyond ASCII (names in other scripts are words too).
bool word_char(std::string_view text, std::size_t byte) {
  const auto c = static_cast<unsigned char>(text[byte]);
  return c >= 0x80 || std::isalnum(c) || c == '_';
}

// Not text: control characters (C0, DEL, C1), line breaks among them.
bool control_char(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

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
  return text_engine().text_width(on_screen(Font.get()),
                                  std::string_view(s).substr(0, utf8::offset(s, static_cast<std::size_t>(chars))));
}

int TextBox::view_width_px() const { return std::max(1, control_rect_px(*this).w - 2 * inset_px()); }

void TextBox::fit_view() {
  if (!text_engine_ready()) return;
  // The caret (one pixel wide) stays inside the view; the view moves as little as it can, and
  // never leaves blank room at the end while text is cut off at the start (deleting scrolls back).
  const int view = view_width_px() - 1;
  const int caret_x = x_of(shown_caret());
  const int total = text_engine().text_width(on_screen(Font.get()), shown_text());
  if (caret_x - scroll_px_ > view) scroll_px_ = caret_x - view;
  if (caret_x < scroll_px_) scroll_px_ = caret_x;
  scroll_px_ = std::clamp(scroll_px_, 0, std::max(0, total - view));
}

int TextBox::char_at(float x_twips) const {
  const int x = twips_to_px(x_twips) - inset_px() + scroll_px_;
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

}  // namespace qorv
