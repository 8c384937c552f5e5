// Windows: loading, showing, closing and their properties.
#include "platform/form.h"

#include <algorithm>

#include <cmath>

#include "platform/app.h"
#include "platform/render.h"

namespace qorv {

// Takes a window through loading, showing and closing, and works out which client rectangles have
// to be drawn again. Controls are registered through reg, and loading, closing and damage
// collection all walk that list. A property write arrives in property_changed, which marks the
// window dirty and, once it is loaded and a backend exists, acts on the change. Changed controls
// wait in changed_ and input_changed_ until take_damage or take_input_damage turns them into
// rectangles, pairing the place last drawn with the present one.
FrameMetrics frame_metrics(BorderKind border, bool has_menu) {
  switch (border) {
    case BorderKind::None: return {};
    case BorderKind::FixedSingle: return {3, 3 + 19 + (has_menu ? kMenuBarPx : 0), 3, 3};
    case BorderKind::ToolWindow: return {3, 3 + 16, 3, 3};
  }
  return {};
}

Form::Form(std::string name) : name_(std::move(name)) { app().register_form(this); }

Form::~Form() { app().forget_form(this); }

// Only the pointer is kept, so the control must outlive its use here. Index 3 of "block" is stored
// as "block(3)", and "block()" is added with a null control for has_array to find. emplace keeps
// the first entry if a name comes twice. A registered menu item also makes the frame of a
// FixedSingle window taller, so menus have to be registered before set_client_size.
void Form::reg(Control& c, const std::string& name, int index) {
  c.set_identity(name, index);
  controls_.push_back(&c);
  if (c.kind() == Control::Kind::Menu) menus_.push_back(static_cast<MenuItem*>(&c));
  if (c.kind() == Control::Kind::Timer) timers_.push_back(static_cast<Timer*>(&c));
  by_name_.emplace(index < 0 ? name : name + "(" + std::to_string(index) + ")", &c);
  if (index >= 0) by_name_.emplace(name + "()", nullptr);  // marks an array
}

// Registering a name again replaces its accessor, but an outlives mark once set stays.
void Form::var(const std::string& name, Accessor a, bool outlives) {
  vars_[name] = std::move(a);
  if (outlives) outliving_[name] = true;
}

Control* Form::find_control(const std::string& name, int index) const {
  auto it = by_name_.find(index < 0 ? name : name + "(" + std::to_string(index) + ")");
  return it == by_name_.end() ? nullptr : it->second;
}

bool Form::has_array(const std::string& name) const { return by_name_.count(name + "()") != 0; }

FrameMetrics Form::frame() const {
  const FrameMetrics f = own_frame();
  return {scaled_px(f.left), scaled_px(f.top), scaled_px(f.right), scaled_px(f.bottom)};
}

// With FixedSingle and no menu the frame takes 6 pixels across and 25 down, so 90 and 375 twips
// are added to the client size; a menu adds 19 pixels more in height.
void Form::set_client_size(float width_twips, float height_twips) {
  const FrameMetrics f = own_frame();
  Width.init(width_twips + own_px_to_twips(f.left + f.right));
  Height.init(height_twips + own_px_to_twips(f.top + f.bottom));
}

// An outer width smaller than the frame gives 0, not a negative size.
float Form::client_width_twips() const {
  const FrameMetrics f = own_frame();
  return std::max(0.0f, Width.get() - own_px_to_twips(f.left + f.right));
}

float Form::client_height_twips() const {
  const FrameMetrics f = own_frame();
  return std::max(0.0f, Height.get() - own_px_to_twips(f.top + f.bottom));
}

int Form::client_width_px() const { return twips_to_px(client_width_twips()); }

int Form::client_height_px() const { return twips_to_px(client_height_twips()); }

void Form::Load() {
  // Also stops a nested call made from create_controls or Form_Load from starting the load over.
  if (loaded_) return;
  loaded_ = true;  // a window whose Load is running counts as loaded
  shown_once_ = false;
  Visible.init(false);
  Enabled.init(true);
  Tag.init("");
  focus = capture = nullptr;
  open_menu = -1;
  menu_hot = -1;
  // Resetting comes before create_controls, which would otherwise have its values overwritten by
  // the defaults.
  for (Control* c : controls_) c->reset();
  canvas = Canvas{};
  create_controls();
  // The canvas was replaced above, so colour, size and change flag are given anew, after
  // create_controls has had its chance to set the window's own.
  canvas.set_back_color(BackColor.get());
  canvas.resize(client_width_px(), client_height_px(), client_width_twips(), client_height_twips());
  // Whatever is drawn on the window or its picture boxes shows at the next paint.
  canvas.set_change_flag(&drawn_on);
  for (Control* c : controls_) {
    if (c->kind() == Control::Kind::Timer) static_cast<Timer*>(c)->schedule();
    if (c->kind() == Control::Kind::PictureBox) {
      auto* box = static_cast<PictureBox*>(c);
      box->canvas.set_change_flag(&drawn_on);
      // Picture boxes size their drawing to their final creation size.
      box->property_changed(&box->Width);
    }
  }
  dirty = true;
  // Comes last so that the handler finds controls, timers and canvases ready.
  Form_Load();
}

void Form::Show() {
  Load();
  Visible = true;
}

void Form::Hide() {
  if (loaded_) Visible = false;
}

void Form::Close(int unload_mode) {
  if (!loaded_) return;
  int cancel = 0;
  Form_QueryUnload(cancel, unload_mode);
  if (cancel != 0) return;
  Form_Unload(cancel);
  // Either handler can refuse by setting cancel. The loaded_ test covers a handler that has itself
  // closed the window, so the teardown below does not run twice.
  if (cancel != 0 || !loaded_) return;
  loaded_ = false;
  Visible.init(false);
  // A closed window keeps no drawing (the next Load starts afresh) and no memory for one.
  canvas.release();
  for (Control* c : controls_) {
    if (c->kind() == Control::Kind::Timer) c->Enabled.init(false);
    if (c->kind() == Control::Kind::PictureBox) static_cast<PictureBox*>(c)->canvas.release();
  }
  focus = capture = nullptr;
  open_menu = -1;
  menu_hot = -1;
  if (app().has_backend()) app().backend().destroy_window(*this);
  app().form_unloaded(*this);
}

namespace {
Rect place_now(const Control& c) { return c.shown() ? control_rect_px(c) : Rect{}; }
}  // namespace

void Form::forget_input_damage() {
  // control_changed lists a control only while this flag is clear; emptying the list alone would
  // keep it from being listed again.
  for (Control* c : input_changed_) c->input_damage = false;
  input_changed_.clear();
  input_dirty = false;
}

Damage Form::take_input_damage() {
  if (dirty || drawn_on) return take_damage();
  Damage damage;
  std::vector<Control*> taken;
  auto take = [&](Control* c) {
    taken.push_back(c);
    damage.add(c->drawn_px);
    damage.add(place_now(*c));
  };
  for (Control* c : input_changed_)
    if (c->damage_pending) take(c);
  // Another change that touches what is drawn now goes with it (the ball beside the paddle).
  // Touching is judged against the rectangles as merged, which may reach further than the parts.
  auto touches = [&damage](const Control& c) {
    for (const Rect& r : damage.rects())
      if (!intersect(r, c.drawn_px).empty() || !intersect(r, place_now(c)).empty()) return true;
    return false;
  };
  // Repeats until a pass adds nothing, because each control taken can bring others into contact.
  // With changed_ holding brick, ball, paddle and only the paddle taken, the first pass skips the
  // brick and takes the ball; the second takes the brick if it touches the ball.
  for (bool grew = !taken.empty(); grew;) {
    grew = false;
    for (Control* c : changed_) {
      if (std::find(taken.begin(), taken.end(), c) != taken.end() || !touches(*c)) continue;
      take(c);
      grew = true;
    }
  }
  for (Control* c : taken) {
    c->damage_pending = false;
    // Controls not taken keep their old drawn_px, so the next frame still clears the place they
    // left.
    c->drawn_px = place_now(*c);
  }
  std::erase_if(changed_, [&taken](Control* c) { return std::find(taken.begin(), taken.end(), c) != taken.end(); });
  forget_input_damage();
  damage.clip({0, 0, client_width_px(), client_height_px()});
  return damage;
}

Damage Form::take_damage() {
  Damage damage;
  const Rect client{0, 0, client_width_px(), client_height_px()};
  forget_input_damage();
  if (dirty) {
    // A whole frame: every control is where it is drawn now.
    dirty = drawn_on = false;
    for (Control* c : controls_) {
      c->damage_pending = false;
      c->drawn_px = place_now(*c);
      // The result is dropped, since the whole client area is redrawn; left in place, these
      // changes would be reported again later.
      if (c->kind() == Control::Kind::PictureBox) static_cast<PictureBox*>(c)->canvas.take_changes();
    }
    changed_.clear();
    canvas.take_changes();
    damage.add(client);
    return damage;
  }
  for (Control* c : changed_) {
    c->damage_pending = false;
    // The old place is added before drawn_px is overwritten, so that both it and the new one are
    // redrawn.
    damage.add(c->drawn_px);
    c->drawn_px = place_now(*c);
    damage.add(c->drawn_px);
  }
  changed_.clear();
  if (drawn_on) {
    drawn_on = false;
    damage.add(canvas.take_changes());
    for (Control* c : controls_) {
      if (c->kind() != Control::Kind::PictureBox) continue;
      auto* box = static_cast<PictureBox*>(c);
      Rect changed = box->canvas.take_changes();
      if (changed.empty() || !box->shown()) continue;
      const Rect r = control_rect_px(*box);
      // Canvas changes count from inside the border: for a box at x 100 with a 2 pixel border, a
      // change at x 5 lies at 107 in the client area.
      changed.x += r.x + box->border_px();
      changed.y += r.y + box->border_px();
      damage.add(intersect(changed, r));
    }
  }
  damage.clip(client);
  return damage;
}

AccessorMap Form::window_properties() {
  AccessorMap p;
  p["Caption"] = access(Caption);
  p["Tag"] = access(Tag);
  p["Enabled"] = access(Enabled);
  p["Visible"] = access(Visible);
  p["Left"] = access(Left);
  p["Top"] = access(Top);
  p["Width"] = access(Width);
  p["Height"] = access(Height);
  p["BackColor"] = access(BackColor);
  p["Loaded"] = {[this] { return std::string(loaded_ ? "true" : "false"); }, nullptr};
  p["Topmost"] = {[this] { return std::string(topmost ? "true" : "false"); }, nullptr};
  p["ScaleWidth"] = {[this] { return format_float(canvas.ScaleWidth()); }, nullptr};
  p["ScaleHeight"] = {[this] { return format_float(canvas.ScaleHeight()); }, nullptr};
  return p;
}

// The property is recognised by its address.
void Form::property_changed(const void* which) {
  dirty = true;
  if (!loaded_ || !app().has_backend()) return;
  Backend& be = app().backend();
  if (which == &Visible) {
    if (Visible.get()) {
      // Centres only at the first showing after a load; hiding and showing again leaves the window
      // where it was.
      if (!shown_once_ && centre_on_show) {
        // On the monitor the player is looking at, wholly on it where it fits.
        const Rect place = centred_in(own_px_rect(be.pointer_monitor()), own_px(Width.get()), own_px(Height.get()));
        Left.init(own_px_to_twips(place.x));
        Top.init(own_px_to_twips(place.y));
      }
      shown_once_ = true;
      be.show_window(*this);
    } else {
      capture = nullptr;
      be.hide_window(*this);
    }
  } else if (which == &BackColor) {
    canvas.set_back_color(BackColor.get());
  } else if (which == &Enabled) {
    if (!Enabled.get()) capture = nullptr;
  } else if (which == &Caption || which == &Left || which == &Top || which == &Width || which == &Height) {
    be.window_changed(*this);
  }
}

}  // namespace qorv
