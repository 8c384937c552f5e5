// Controls: creation values, named properties and the built-in behaviour of scroll bars. The
// text box is in text_box.cpp.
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

// The accessors hold the property by reference, so it must outlive them. "none" stands for the
// empty name in both directions, and an unknown picture is refused with the old one kept.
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

}  // namespace

// Each setter changes a copy of the whole font and assigns it back, so the owner hears of one
// change to its font property. Any family name is accepted, while a size must be above 0 and at
// most 200. Bold and italic have no setter.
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

Control::Control(Form& form, Kind kind) : form_(&form), kind_(kind) {}

// A negative index marks a control that stands alone; otherwise "name" with index 3 reads
// "name(3)".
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

// The derived kinds call this first and then add their own entries, except Timer and MenuItem,
// which list only what applies to them. The entries refer to this control's members, so the map
// must not be used after the control is gone.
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

// `which` is the address of the property that changed. Overrides tell their properties apart by
// comparing it with their members' addresses.
void Control::property_changed(const void* which) {
  // A tag is never seen: writing it (the play field does, whenever the pointer moves) needs no
  // repaint.
  if (which != &Tag) mark_dirty();
}

// Left is relative to the container, so the sum runs outwards through each one: 300 inside a
// container at 1000 gives 1300.
float Control::abs_left() const { return container ? container->abs_left() + Left.get() : Left.get(); }
float Control::abs_top() const { return container ? container->abs_top() + Top.get() : Top.get(); }
// A hidden container hides what it holds without touching the Visible of those controls, so they
// come back as they were.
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
  // Reported the other way round from the field: "0" for a transparent label, "1" for one with a
  // filled background.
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

// The two labels swap places as one: exactly one of them is left visible, whichever was before.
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
  // A new surface has no size, no drawing and no change flag, so the flag has to be set again
  // before drawing on it can ask for a repaint. It also starts out white, hence the back colour
  // below.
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
  // The border takes room on both sides, and a box smaller than its border gets an empty surface
  // instead of a negative one.
  const float border = own_px_to_twips(2 * border_px());
  const float tw = std::max(0.0f, Width.get() - border), th = std::max(0.0f, Height.get() - border);
  const int w = std::clamp(twips_to_px(tw), 0, kMaxPx);
  const int h = std::clamp(twips_to_px(th), 0, kMaxPx);
  // Resizing throws the drawing away, so it happens only when the pixel size differs. A change in
  // twips that rounds to the same pixels keeps the drawing.
  if (w != canvas.width_px() || h != canvas.height_px()) canvas.resize(w, h, tw, th);
}

void PictureBox::property_changed(const void* which) {
  if (which == &Picture || which == &AutoSize) {
    if (AutoSize.get()) {
      // With no such picture the box keeps its present size.
      if (const qorv::Picture pic = find_picture(Picture.get())) {
        // Sized by the picture's own pixels: the same twips at every display scale.
        Width.init(own_px_to_twips(pic.own_w() + 2 * border_px()));
        Height.init(own_px_to_twips(pic.own_h() + 2 * border_px()));
        fit_canvas();
      }
    }
  } else if (which == &Width || which == &Height || which == &BorderStyle) {
    // The border style counts too, because a wider border leaves a smaller inner area.
    fit_canvas();
  } else if (which == &BackColor) {
    canvas.set_back_color(BackColor.get());
  }
  // Marked for repaint last, once the surface already has its new size or colour.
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
  // A drag under way is dropped here without the closing Change that a release would bring.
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
  // Min may be larger than Max, so the bounds are sorted before clamping, which needs the lower
  // one first. With a new range of 0 to 50, a value of 80 becomes 50 and neither Scroll nor Change
  // is called.
  if (which == &Min || which == &Max) {
    // A new range takes the value along, quietly.
    const int lo = std::min(Min.get(), Max.get()), hi = std::max(Min.get(), Max.get());
    Value.init(std::clamp(Value.get(), lo, hi));
    return;
  }
  if (which != &Value) return;
  const int lo = std::min(Min.get(), Max.get()), hi = std::max(Min.get(), Max.get());
  // Corrected before the handlers run, so they see only a value within the range.
  if (Value.get() < lo || Value.get() > hi) Value.init(std::clamp(Value.get(), lo, hi));
  // While the thumb is dragged only Scroll is called; Change waits for the release in
  // builtin_mouse_up().
  if (in_drag_update_) {
    if (Scroll) Scroll();
  } else if (Change) {
    Change();
  }
}

// The arrows are square, as high as the bar, but never more than a third of its width, since two
// arrows and a thumb of the same width must fit. A bar of 200 by 16 pixels has arrows of 16; one
// of 30 by 16 has arrows of 10.
int ScrollBar::arrow_px() const {
  const int w = own_px(Width.get());
  const int h = own_px(Height.get());
  return std::min(h, w / 3);
}

// The thumb's left edge travels over the width less two arrows and the thumb itself. At 200 by 16
// pixels the travel is 152, so value 25 in a range of 0 to 100 lies at 16 + 38 = 54. With Min
// above Max both differences turn negative and the result still runs from left to right.
int ScrollBar::thumb_pos_px() const {
  const int w = own_px(Width.get());
  const int a = arrow_px();
  const int travel = std::max(0, w - 3 * a);
  const int span = Max.get() - Min.get();
  // An empty range would divide by zero below; the thumb rests against the left arrow.
  if (span == 0) return a;
  return a + static_cast<int>(std::lround(static_cast<double>(Value.get() - Min.get()) * travel / span));
}

// The inverse of thumb_pos_px(): with the same bar, a thumb at 54 gives 38 / 152 = 0.25 and so
// value 25. Positions beyond either end give Min or Max, and the travel is kept at 1 or more
// because it divides.
int ScrollBar::value_at_px(float thumb_left_px) const {
  const int w = own_px(Width.get());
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
  // The left arrow leads towards Min and the right one towards Max, whichever is larger. With Min
  // 100 and Max 0 the step is -1, so the left arrow raises the value.
  const int step = Max.get() >= Min.get() ? 1 : -1;
  if (px < a) {
    Value = std::clamp(Value.get() - step, std::min(Min.get(), Max.get()), std::max(Min.get(), Max.get()));
  } else if (px >= w - a) {
    Value = std::clamp(Value.get() + step, std::min(Min.get(), Max.get()), std::max(Min.get(), Max.get()));
  } else if (px >= thumb && px < thumb + a) {
    dragging_ = true;
    // Remembers where the thumb was gripped, so it does not jump to the pointer. Gripped at 60
    // with the thumb at 54, the offset is 6; a pointer at 98 then puts the thumb at 92, which is
    // value 50 of 0 to 100.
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
  // Assigning Value runs property_changed() before it returns, and the flag tells that call to
  // report Scroll instead of Change.
  in_drag_update_ = true;
  Value = v;
  in_drag_update_ = false;
}

void ScrollBar::builtin_mouse_up(float x, float y) {
  if (!dragging_) return;
  // Takes in the release point while dragging_ is still set, as the move does nothing without it.
  builtin_mouse_move(x, y);
  // Cleared before Change runs, so the handler finds the drag already over.
  dragging_ = false;
  mark_dirty();
  // The end of a drag reports the final value once more.
  if (Change) Change();
}

// --- Timer -----------------------------------------------------------------------------------

void Timer::reset() {
  Control::reset();
  Visible.init(false);
  Interval.init(0);
  running = false;
}

// Leaves out the common properties, as a timer has no place or look to report.
void Timer::describe(AccessorMap& props) {
  props["Enabled"] = access(Enabled);
  props["Interval"] = access(Interval);
}

void Timer::schedule() {
  // The clock belongs to the backend, so without one no due time can be set.
  if (!app().has_backend()) return;
  // Where the passes of one frame run on one wake-up, a timer that does not run the passes fires
  // once a wake-up during a tick (it is due again only at the next); between ticks it keeps that
  // rate instead of waking the program at every pass. The millisecond short of the wake-up period
  // keeps it due at each wake-up however late that comes.
  std::int64_t floor = App::kPassPeriodNs;
  if (const int per_wake = app().backend().passes_per_wake(); !paces_passes && per_wake > 1)
    floor = per_wake * App::kPassPeriodNs - 1'000'000;
  // An interval below the floor, zero included, is raised to it. At one pass per wake-up the floor
  // is 4,166,666 ns, so 1 ms becomes that while 50 ms stays. With four passes per wake-up it is
  // 16,666,664 - 1,000,000 = 15,666,664 ns for a timer that does not pace the passes.
  const std::int64_t interval = std::max<std::int64_t>(std::int64_t{Interval.get()} * 1'000'000, floor);
  // Counted from now and not from the last due time, so a late timer does not fire extra times to
  // catch up.
  due_ns = app().now_ns() + interval;
}

// Setting either property starts the wait afresh. The base method is not called, so a change to a
// timer asks for no repaint.
void Timer::property_changed(const void* which) {
  if (which == &Enabled || which == &Interval) schedule();
}

// --- MenuItem --------------------------------------------------------------------------------

void MenuItem::reset() {
  Control::reset();
  Caption.init("");
  Checked.init(false);
}

// Lists what a menu item uses; position, size and tag are left out.
void MenuItem::describe(AccessorMap& props) {
  props["Caption"] = access(Caption);
  props["Checked"] = access(Checked);
  props["Enabled"] = access(Enabled);
  props["Visible"] = access(Visible);
}

}  // namespace qorv
