// The controls a window owns: labels, images, picture boxes, frames, shapes, scroll bars, text
// boxes, timers and menu items, with the properties and events the game uses.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/prop.h"
#include "platform/value.h"

namespace qorv {

class Form;

// A font property with its parts (FontName, FontSize, FontBold...) as named properties.
void describe_font(Prop<FontSpec>& font, AccessorMap& props);

using MouseHandler = std::function<void(int button, int shift, float x, float y)>;
using KeyHandler = std::function<void(int& keycode, int shift)>;

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;
inline constexpr int kKeyBack = 8, kKeyTab = 9, kKeyReturn = 13, kKeyEscape = 27, kKeySpace = 32, kKeyEnd = 35,
                     kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyInsert = 45,
                     kKeyDelete = 46, kKeyF1 = 112, kKeyF7 = 118, kKeyF8 = 119, kKeyF11 = 122;
// Shift states of key and mouse events.
inline constexpr int kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;

class Control : public PropOwner {
 public:
  enum class Kind { Label, Image, PictureBox, Frame, Shape, ScrollBar, TextBox, Timer, Menu };

  Control(Form& form, Kind kind);
  ~Control() override = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
  Form& form() const { return *form_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }
  std::string display_name() const;

  // Position and size in twips within the container.
  Prop<float> Left{this}, Top{this}, Width{this}, Height{this};
  Prop<bool> Visible{this, true};
  Prop<bool> Enabled{this, true};
  Prop<std::string> Tag{this};
  // Picture shown as the mouse pointer over this control; empty for the ordinary arrow.
  Prop<std::string> MouseIcon{this};
  Control* container = nullptr;  // a frame holding this control, or none

  MouseHandler MouseDown, MouseUp, MouseMove;
  std::function<void()> Click;

  // Creation values, applied each time the window loads.
  virtual void reset();
  virtual bool takes_mouse() const { return true; }
  virtual void describe(AccessorMap& props);
  void property_changed(const void* which) override;

  // Built-in behaviour of a control kind (scroll bar arrows, text editing) before its events;
  // `clicks` counts the presses of a double click.
  virtual void builtin_mouse_down(float, float, int /*shift*/, int /*clicks*/) {}
  virtual void builtin_mouse_move(float, float) {}
  virtual void builtin_mouse_up(float, float) {}

  // The window assigns names and array indexes when it registers its controls.
  void set_identity(std::string name, int index) {
    name_ = std::move(name);
    index_ = index;
  }
  // Left and top in twips within the window's client area, through any frame.
  float abs_left() const;
  float abs_top() const;
  // Visible here and in every container.
  bool shown() const;
  // Something this control shows changed: its place is drawn again at the next paint.
  void mark_dirty();
  // For the window's damage: the control is on its list of changed controls, and where it stood
  // (client pixels) when the window last took its damage; empty when it was not shown.
  bool damage_pending = false;
  // Changed by input since the last paint: presented at once, not at the next frame.
  bool input_damage = false;
  Rect drawn_px;

 private:
  Form* form_;
  Kind kind_;
  std::string name_;
  int index_ = -1;
};

class Label : public Control {
 public:
  explicit Label(Form& f) : Control(f, Kind::Label) {}
  Prop<std::string> Caption{this};
  Prop<Color> ForeColor{this, kBlack};
  Prop<Color> BackColor{this, RGB(192, 192, 192)};  // as reset() sets it
  Prop<bool> Transparent{this, false};              // background style: letters only
  Prop<FontSpec> Font{this};
  Prop<int> Alignment{this, 0};  // 0 left, 1 right, 2 centre
  Prop<bool> WordWrap{this, false};
  Prop<int> BorderStyle{this, 0};  // 1: a single thin border
  void reset() override;
  void describe(AccessorMap& props) override;
};

class Image : public Control {
 public:
  explicit Image(Form& f) : Control(f, Kind::Image) {}
  Prop<std::string> Picture{this};  // built-in picture name, "" for none
  void reset() override;
  void describe(AccessorMap& props) override;
};

class PictureBox : public Control {
 public:
  explicit PictureBox(Form& f) : Control(f, Kind::PictureBox) {}
  Prop<std::string> Picture{this};
  Prop<bool> AutoSize{this, false};
  Prop<int> BorderStyle{this, 0};  // 1: the standard sunken border
  Prop<Color> BackColor{this, RGB(192, 192, 192)};
  Canvas canvas;  // its drawing; sized to the inner area
  Canvas* hDC() { return &canvas; }
  float ScaleWidth() const { return canvas.ScaleWidth(); }
  float ScaleHeight() const { return canvas.ScaleHeight(); }
  void reset() override;
  void describe(AccessorMap& props) override;
  void property_changed(const void* which) override;
  int border_px() const { return BorderStyle.get() == 1 ? 2 : 0; }

 private:
  void fit_canvas();
};

class Frame : public Control {
 public:
  explicit Frame(Form& f) : Control(f, Kind::Frame) {}
  Prop<Color> BackColor{this, RGB(192, 192, 192)};
  Prop<int> BorderStyle{this, 0};
  void reset() override;
  void describe(AccessorMap& props) override;
};

class Shape : public Control {
 public:
  explicit Shape(Form& f) : Control(f, Kind::Shape) {}
  Prop<Color> BorderColor{this, kBlack};
  Prop<int> BorderWidth{this, 1};  // pixels
  bool takes_mouse() const override { return false; }
  void reset() override;
  void describe(AccessorMap& props) override;
};

class ScrollBar : public Control {
 public:
  explicit ScrollBar(Form& f) : Control(f, Kind::ScrollBar) {}
  Prop<int> Min{this, 0};
  Prop<int> Max{this, 32767};
  Prop<int> Value{this, 0};
  std::function<void()> Change;
  std::function<void()> Scroll;
  void reset() override;
  void describe(AccessorMap& props) override;
  void property_changed(const void* which) override;
  void builtin_mouse_down(float x, float y, int shift, int clicks) override;
  void builtin_mouse_move(float x, float y) override;
  void builtin_mouse_up(float x, float y) override;

  // Geometry in the game's own pixels of the horizontal bar: arrow buttons are square, the thumb
  // too.
  int arrow_px() const;
  int thumb_pos_px() const;  // left edge of the thumb from the bar's left edge
  bool dragging() const { return dragging_; }

 private:
  int value_at_px(float x_px) const;
  bool dragging_ = false;
  float drag_offset_px_ = 0;
  bool in_drag_update_ = false;
};

class Timer : public Control {
 public:
  explicit Timer(Form& f) : Control(f, Kind::Timer) {}
  Prop<int> Interval{this, 0};  // milliseconds
  std::function<void()> Tick;   // the Timer event
  bool takes_mouse() const override { return false; }
  void reset() override;
  void describe(AccessorMap& props) override;
  void property_changed(const void* which) override;

  // Event-loop bookkeeping.
  std::int64_t due_ns = 0;
  bool running = false;  // its handler is running: no second delivery
  // A timer whose handler runs the game's passes: the scenario runner lets passes run while
  // such a timer is enabled.
  bool paces_passes = false;
  void schedule();
};

class MenuItem : public Control {
 public:
  explicit MenuItem(Form& f) : Control(f, Kind::Menu) {}
  Prop<std::string> Caption{this};  // "&" before the access key
  MenuItem* parent = nullptr;       // none for a menu-bar title
  // A switch: a check mark beside the caption while Checked. A menu holding one leaves room for
  // the mark beside every caption.
  bool checkable = false;
  Prop<bool> Checked{this, false};
  bool takes_mouse() const override { return false; }
  void reset() override;
  void describe(AccessorMap& props) override;
};

// Creation values that every window sets for many of its controls: position and size in twips,
// and for a label its caption, colours and font as well.
void place(Control& c, float left, float top, float width, float height);
void place_label(Label& l, float left, float top, float width, float height, const std::string& caption, Color fore,
                 Color back, const FontSpec& font);
// A choice drawn twice at one place, plain and lit: shows the lit one while the pointer is over the
// choice (`lit_shown`), the plain one otherwise.
void light_choice(Label& plain, Label& lit, bool lit_shown);

// A control array: N controls of one kind addressed by index, block(7) as in the game's rules.
template <typename T, std::size_t N>
class ControlArray {
 public:
  explicit ControlArray(Form& form) : ControlArray(form, std::make_index_sequence<N>{}) {}
  T& operator()(int index) { return items_[static_cast<std::size_t>(index)]; }
  const T& operator()(int index) const { return items_[static_cast<std::size_t>(index)]; }
  static constexpr int size() { return static_cast<int>(N); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }

 private:
  template <std::size_t... I>
  ControlArray(Form& form, std::index_sequence<I...>) : items_{{((void)I, T{form})...}} {}
  std::array<T, N> items_;
};

}  // namespace qorv
