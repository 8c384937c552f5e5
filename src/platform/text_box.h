// The text box, a control of its own.
#pragma once

#include <string>

#include "platform/control.h"
#include "platform/twips.h"

namespace qorv {

// A single-line text box that edits as the desktop's own do: caret and selection by keys and
// mouse, word steps, the clipboard, input-method composition shown in place, and a view that
// scrolls sideways to keep the caret in sight.
class TextBox : public Control {
 public:
  explicit TextBox(Form& f) : Control(f, Kind::TextBox) {}
  Prop<std::string> Text{this};
  Prop<int> MaxLength{this, 0};  // characters; 0: no limit
  Prop<FontSpec> Font{this};
  Prop<Color> ForeColor{this, kBlack};
  Prop<Color> BackColor{this, kWhite};
  KeyHandler KeyDown;
  void SetFocus();
  bool has_focus() const;

  // Selection in characters: from the anchor to the caret (empty when they meet).
  int caret() const { return caret_; }
  int SelStart() const { return std::min(anchor_, caret_); }
  int SelLength() const { return std::abs(caret_ - anchor_); }
  std::string SelText() const;
  // Selects from `anchor` to `caret` (both held to the text).
  void select(int anchor, int caret);

  // Editing that the box does itself after its KeyDown event.
  void edit_key(int keycode, int shift);
  // Typed or committed text: replaces the selection. Line breaks and other control characters are
  // not text; the box takes as many whole characters as its maximum length leaves room for.
  void insert_text(const std::string& utf8);
  // Input-method composition in progress: shown at the caret, not yet text; `cursor` in
  // characters within it. Empty text ends the composition.
  void compose(const std::string& utf8, int cursor);
  const std::string& composition() const { return composition_; }

  // The view, in pixels: the text is drawn from this inset within the box, moved left by
  // scroll_px() so that the caret stays in sight.
  static constexpr int kInsetPx = 4;  // at 1x
  static int inset_px() { return scaled_px(kInsetPx); }
  int scroll_px() const { return scroll_px_; }
  int view_width_px() const;
  // What is drawn: the text with the composition at the caret; the caret's place in it.
  std::string shown_text() const;
  int shown_caret() const;
  // Left edge of character `chars` of the shown text, in pixels from the text's start.
  int x_of(int chars) const;

  // The caret blinks while the box has the focus in the active window; the application times
  // it from the last edit (see App).
  bool caret_on = false;
  std::int64_t caret_since_ns = 0;
  void show_caret();
  bool caret_shown() const;

  void reset() override;
  void describe(AccessorMap& props) override;
  void property_changed(const void* which) override;
  void builtin_mouse_down(float x, float y, int shift, int clicks) override;
  void builtin_mouse_move(float x, float y) override;
  void builtin_mouse_up(float x, float y) override;

 private:
  int length() const;
  bool word_at(int chars) const;     // the character is part of a word
  int char_at(float x_twips) const;  // the character boundary nearest to a point of the box
  void replace_selection(const std::string& utf8);
  void copy() const;
  void edited();  // the text or the caret changed: view, caret, repaint
  void fit_view();

  int anchor_ = 0, caret_ = 0;
  int scroll_px_ = 0;
  std::string composition_;
  int composition_cursor_ = 0;
  bool selecting_ = false;  // a button press is dragging the selection
};

}  // namespace qorv
