// The event queue, timers, the yield, painting and the event loop.
#include "platform/app.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/form.h"
#include "platform/render.h"
#include "platform/text_box.h"

namespace qorv {

namespace {

bool inside(const Control& c, float x, float y) {
  const float l = c.abs_left(), t = c.abs_top();
  return x >= l && y >= t && x < l + c.Width.get() && y < t + c.Height.get();
}

// The front-most shown control under the point that takes mouse input; a frame's own controls
// stand in front of the frame.
Control* hit_test(const Form& form, Control* container, float x, float y) {
  for (Control* c : form.controls()) {
    if (c->container != container || !c->Visible.get() || !c->takes_mouse() || !inside(*c, x, y)) continue;
    if (c->kind() == Control::Kind::Frame) {
      if (Control* inner = hit_test(form, c, x, y)) return inner;
    }
    return c;
  }
  return nullptr;
}
}  // namespace

App& App::get() {
  static App instance;
  return instance;
}

void App::register_form(Form* form) { forms_.push_back(form); }

void App::forget_form(Form* form) {
  // The window's controls are already gone: only their addresses are compared.
  const auto& controls = form->controls();
  if (std::find(controls.begin(), controls.end(), blinking_) != controls.end()) blinking_ = nullptr;
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  std::erase_if(queue_, [form](const InputEvent& e) { return e.form == form; });
}

Form* App::find_form(const std::string& name) const {
  for (Form* f : forms_)
    if (f->name() == name) return f;
  return nullptr;
}

bool App::any_loaded() const {
  return std::any_of(forms_.begin(), forms_.end(), [](const Form* f) { return f->loaded(); });
}

void App::form_unloaded(Form& form) {
  std::erase_if(queue_, [&form](const InputEvent& e) { return e.form == &form && e.kind != InputEvent::Kind::Close; });
}

void App::DoEvents() {
  backend_->pump();
  // Only what is pending now; events that handlers cause wait for the next yield.
  deliver_input();
  fire_due_timers();
  paint(false);
}

void App::deliver_input() {
  if (queue_.empty()) return;
  // What the handlers change now is shown at once; a window they make whole-dirty (a menu opened)
  // is drawn whole at once.
  std::vector<bool> was_dirty;
  for (const Form* f : forms_) was_dirty.push_back(f->dirty);
  const bool outer = Form::input_in_progress;
  Form::input_in_progress = true;
  for (std::size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
    InputEvent ev = std::move(queue_.front());
    queue_.pop_front();
    dispatch(ev);
  }
  Form::input_in_progress = outer;
  for (std::size_t i = 0; i < forms_.size() && i < was_dirty.size(); ++i)
    if (forms_[i]->dirty && !was_dirty[i]) forms_[i]->input_dirty = true;
}

void App::fire_due_timers() {
  const std::int64_t now = backend_->now_ns();
  const std::vector<Form*> snapshot = forms_;
  for (Form* f : snapshot) {
    if (!f->loaded()) continue;
    for (Timer* t : f->timers()) {
      if (!t->Enabled.get() || t->running || t->Interval.get() <= 0 || t->due_ns > now || !f->loaded()) continue;
      t->running = true;
      // Cleared however the handler ends, so a handler that throws does not stop its timer
      // for good.
      struct Done {
        Timer* timer;
        ~Done() { timer->running = false; }
      } done{t};
      t->schedule();
      if (t->Tick) t->Tick();
    }
  }
}

TextBox* App::caret_box() {
  for (Form* f : forms_) {
    if (f->loaded() && f->Visible.get() && f->Enabled.get() && f->focus && f->focus->shown() &&
        f->focus->kind() == Control::Kind::TextBox && backend_->window_focused(*f))
      return static_cast<TextBox*>(f->focus);
  }
  return nullptr;
}

void App::blink_caret() {
  // The caret shows at each edit and then blinks; a blink repaints the box alone. Where no box
  // has the keyboard, nothing is timed at all.
  TextBox* box = caret_box();
  if (box != blinking_) {
    if (blinking_) {
      blinking_->caret_on = false;
      if (blinking_->form().loaded()) blinking_->mark_dirty();
    }
    blinking_ = box;
    // A box that comes back to the keyboard (its window activated again) shows its caret at once;
    // one that has just taken the focus did already.
    if (box && !box->caret_on) {
      box->show_caret();
      box->mark_dirty();
    }
  }
  if (!box) return;
  const bool on = (backend_->now_ns() - box->caret_since_ns) / kCaretBlinkNs % 2 == 0;
  if (on == box->caret_on) return;
  box->caret_on = on;
  box->mark_dirty();
}

void App::paint(bool force) { paint_windows(force, true); }

void App::paint_windows(bool force, bool frames) {
  blink_caret();
  const std::int64_t now = backend_->now_ns();
  const std::int64_t period = backend_->frame_interval_ns();
  const std::int64_t gap = input_gap_ns();
  for (Form* f : forms_) {
    if (!f->loaded() || !f->Visible.get() || !f->needs_paint()) continue;
    const bool frame = force || (frames && now >= f->next_frame_ns - kFrameSlackNs && now - f->last_present_ns >= gap);
    const bool input = !frame && f->has_input_damage() && now - f->last_present_ns >= gap;
    if (!frame && !input) continue;
    // The whole window after it was shown, exposed or resized; otherwise only what changed.
    const bool whole = f->dirty;
    const Damage damage = frame ? f->take_damage() : f->take_input_damage();
    if (!whole && damage.empty()) continue;
    if (observer_) observer_->presenting();
    if (whole) backend_->present(*f);
    else backend_->present_areas(*f, damage.rects());
    if (observer_) observer_->presented(*f, whole);
    f->last_present_ns = now;
    // Frames keep to their schedule: one a period after the last one's moment, so that a frame
    // drawn a little late does not push the next one a whole period on. After a pause the
    // schedule starts again from now.
    if (frame) f->next_frame_ns = std::max(f->next_frame_ns + period, now + period - kFrameSlackNs);
  }
  // The keyboard gives text only while a text box has the focus.
  bool want_text = false;
  for (Form* f : forms_) {
    if (f->loaded() && f->Visible.get() && f->Enabled.get() && f->focus && f->focus->shown() &&
        f->focus->kind() == Control::Kind::TextBox)
      want_text = true;
  }
  if (want_text != focus_text_input_) {
    focus_text_input_ = want_text;
    backend_->text_input(want_text);
  }
  // An input method puts its candidates beside the caret.
  if (TextBox* box = blinking_) {
    const Rect r = control_rect_px(*box);
    const int x = r.x + TextBox::inset_px() + box->x_of(box->shown_caret()) - box->scroll_px();
    const std::array<int, 4> area{x, r.y, 1, r.h};
    if (area != caret_area_) {
      caret_area_ = area;
      backend_->text_input_area(box->form(), area[0], area[1], area[2], area[3]);
    }
  }
}

std::int64_t App::next_deadline() {
  std::int64_t best = -1;
  auto consider = [&best](std::int64_t t) {
    if (best < 0 || t < best) best = t;
  };
  if (const std::int64_t paint_at = next_paint_ns(); paint_at >= 0) consider(paint_at);
  for (Form* f : forms_) {
    if (!f->loaded()) continue;
    for (Timer* t : f->timers()) {
      if (t->Enabled.get() && !t->running && t->Interval.get() > 0) consider(t->due_ns);
    }
  }
  // The caret's next blink.
  if (TextBox* box = caret_box()) {
    const std::int64_t since = box->caret_since_ns;
    consider(since + ((backend_->now_ns() - since) / kCaretBlinkNs + 1) * kCaretBlinkNs);
  }
  return best;
}

std::int64_t App::input_gap_ns() {
  // Where every paint may be a frame (headless), there is no gap to keep either.
  return backend_->frame_interval_ns() > 0 ? kInputGapNs : 0;
}

std::int64_t App::next_paint_ns(bool frames) {
  const std::int64_t gap = input_gap_ns();
  std::int64_t best = -1;
  for (const Form* f : forms_) {
    if (!f->loaded() || !f->Visible.get() || !f->needs_paint()) continue;
    if (!frames && !f->has_input_damage()) continue;
    std::int64_t at = f->has_input_damage() ? f->last_present_ns + gap
                                            : std::max(f->next_frame_ns - kFrameSlackNs, f->last_present_ns + gap);
    at = std::max<std::int64_t>(at, 0);
    if (best < 0 || at < best) best = at;
  }
  return best;
}

void App::sleep_serving_input(std::int64_t deadline_ns) {
  for (;;) {
    // Input shown between frames may have to wait out the gap since the window's last present.
    // Frames wait for the pass's yield; only what input changed goes meanwhile, once the gap
    // since the window's last present is kept.
    std::int64_t wake = deadline_ns;
    if (const std::int64_t input_at = next_paint_ns(false); input_at >= 0) wake = std::min(wake, input_at);
    if (backend_->now_ns() >= deadline_ns) return;
    if (!backend_->sleep_until_input(wake) && wake >= deadline_ns) return;
    deliver_input();
    paint_windows(false, false);
  }
}

void App::run() {
  while (any_loaded()) {
    DoEvents();
    if (!any_loaded()) break;
    if (!queue_.empty()) continue;
    backend_->going_idle();
    backend_->wait_for_input(next_deadline());
  }
}

Form* App::owned_window(const Form& form) const {
  for (Form* f : forms_) {
    if (f->owner != &form || f == &form || !f->loaded() || !f->Visible.get()) continue;
    Form* deeper = owned_window(*f);
    return deeper ? deeper : f;
  }
  return nullptr;
}

void App::run_modal(Form& box, const std::function<bool()>& done) {
  Form* const outer = modal_;
  modal_ = &box;
  // Input that reached other windows before the box came up is dropped as well.
  std::erase_if(queue_, [&box](const InputEvent& e) { return e.form != &box && e.kind != InputEvent::Kind::Expose; });
  paint(true);
  while (!done() && box.loaded()) {
    if (queue_.empty()) backend_->wait_for_input(next_paint_ns());
    backend_->pump();
    deliver_input();
    paint(false);
  }
  // What arrived while the box was closing goes the same way.
  backend_->pump();
  std::erase_if(queue_, [&box](const InputEvent& e) { return e.form != &box && e.kind != InputEvent::Kind::Expose; });
  modal_ = outer;
}

void App::serve_without_input(std::int64_t deadline_ns) {
  backend_->pump();
  std::erase_if(queue_, [](const InputEvent& e) { return e.kind != InputEvent::Kind::Expose; });
  deliver_input();
  paint(false);
  const std::int64_t paint_at = next_paint_ns();
  if (queue_.empty()) backend_->wait_for_input(paint_at >= 0 ? std::min(paint_at, deadline_ns) : deadline_ns);
}

void App::dispatch(const InputEvent& ev) {
  Form* form = ev.form;
  if (!form || !form->loaded()) return;
  // While a message box is up only the box takes input; other windows still repaint.
  if (modal_ && form != modal_ && ev.kind != InputEvent::Kind::Expose) return;
  Form* const outer = active_;
  active_ = form;
  dispatch_to(form, ev);
  active_ = outer;
}

void App::dispatch_to(Form* form, const InputEvent& ev) {
  switch (ev.kind) {
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp: dispatch_mouse(ev); break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
    case InputEvent::Kind::Text:
    case InputEvent::Kind::Editing: dispatch_key(ev); break;
    case InputEvent::Kind::MenuPick: dispatch_menu(ev); break;
    case InputEvent::Kind::Close:
      // A window without a close box cannot be closed from outside.
      if (form->has_close_box && form->Enabled.get()) form->Close(0);
      break;
    case InputEvent::Kind::Deactivate: form->Form_Deactivate(); break;
    case InputEvent::Kind::PadStick:
      if (form->Enabled.get()) form->Form_PadStick(ev.tilt);
      break;
    case InputEvent::Kind::PadLost: form->Form_PadLost(); break;
    case InputEvent::Kind::Expose:
      // A surface that does not keep its drawing shows the plain background after a repaint.
      if (!form->canvas.AutoRedraw) form->canvas.Cls();
      form->dirty = true;
      break;
  }
}

void App::dispatch_menu(const InputEvent& ev) {
  Form* form = ev.form;
  form->open_menu = -1;
  form->menu_hot = -1;
  form->dirty = true;
  if (!form->Enabled.get() || !ev.target || ev.target->kind() != Control::Kind::Menu) return;
  auto* item = static_cast<MenuItem*>(ev.target);
  if (item->Enabled.get() && item->Visible.get() && item->Click) item->Click();
}

void App::dispatch_mouse(const InputEvent& ev) {
  Form* form = ev.form;
  if (!form->Enabled.get()) {
    form->capture = nullptr;
    return;
  }
  if (form->open_menu >= 0 || ev.y < 0) {
    // The menu bar and its drop-down menus are drawn and handled by the backend's menu code;
    // here a press elsewhere just closes an open menu.
    if (ev.kind == InputEvent::Kind::MouseDown) {
      form->open_menu = -1;
      form->menu_hot = -1;
      form->dirty = true;
    }
    if (ev.y < 0) return;
  }
  Control* target = nullptr;
  if (form->capture && ev.kind != InputEvent::Kind::MouseDown) {
    target = form->capture;
  } else {
    target = hit_test(*form, nullptr, ev.x, ev.y);
  }
  const float rx = target ? ev.x - target->abs_left() : ev.x;
  const float ry = target ? ev.y - target->abs_top() : ev.y;
  switch (ev.kind) {
    case InputEvent::Kind::MouseDown:
      form->capture = target;
      if (target) {
        if (!target->Enabled.get()) return;
        target->builtin_mouse_down(rx, ry, ev.shift, ev.clicks);
        if (target->MouseDown) target->MouseDown(ev.button, ev.shift, rx, ry);
      }
      break;
    case InputEvent::Kind::MouseMove:
      // Each control may carry its own pointer picture; text boxes show the text pointer.
      if (!target) backend_->set_pointer(*form, std::string());
      else if (target->MouseIcon.get().empty() && target->kind() == Control::Kind::TextBox)
        backend_->set_pointer(*form, Backend::kTextPointer);
      else backend_->set_pointer(*form, target->MouseIcon.get());
      if (target) {
        if (!target->Enabled.get()) return;
        target->builtin_mouse_move(rx, ry);
        if (target->MouseMove) target->MouseMove(ev.button, ev.shift, rx, ry);
      } else {
        form->Form_MouseMove(ev.button, ev.shift, ev.x, ev.y);
      }
      break;
    case InputEvent::Kind::MouseUp: {
      form->capture = nullptr;
      if (!target) break;
      target->builtin_mouse_up(rx, ry);
      if (target->MouseUp) target->MouseUp(ev.button, ev.shift, rx, ry);
      // A click is a press and a release of the left button on the same control.
      if (ev.button == kLeftButton && form->loaded() && form->Enabled.get() && target->Click &&
          hit_test(*form, nullptr, ev.x, ev.y) == target)
        target->Click();
      break;
    }
    default: break;
  }
}

void App::dispatch_key(const InputEvent& ev) {
  Form* form = ev.form;
  // A key let go reaches a disabled window too: it must not believe the key still held.
  if (ev.kind == InputEvent::Kind::KeyUp) {
    int keycode = ev.keycode;
    if (form->KeyPreview) form->Form_KeyUp(keycode, ev.shift);
    return;
  }
  if (!form->Enabled.get()) return;
  Control* focus = form->focus;
  const bool text_box = focus && focus->shown() && focus->kind() == Control::Kind::TextBox;
  if (ev.kind == InputEvent::Kind::Text) {
    if (text_box) static_cast<TextBox*>(focus)->insert_text(ev.text);
    return;
  }
  if (ev.kind == InputEvent::Kind::Editing) {
    if (text_box) static_cast<TextBox*>(focus)->compose(ev.text, ev.cursor);
    return;
  }
  int keycode = ev.keycode;
  if (form->KeyPreview) {
    form->Form_KeyDown(keycode, ev.shift);
    if (keycode == 0 || !form->loaded() || !form->Enabled.get()) return;
  }
  if (!text_box || form->focus != focus) return;
  auto* box = static_cast<TextBox*>(focus);
  if (box->KeyDown) {
    box->KeyDown(keycode, ev.shift);
    if (keycode == 0 || !form->loaded() || form->focus != focus) return;
  }
  box->edit_key(keycode, ev.shift);
}

// --- Pass pacing -----------------------------------------------------------------------------

PassPacer::PassPacer() {
  if (PassObserver* o = app().observer()) o->tick_started();
}

PassPacer::~PassPacer() {
  if (PassObserver* o = app().observer()) o->tick_ended();
  app().backend().tick_ended();
}

void PassPacer::next() {
  Backend& be = app().backend();
  const std::int64_t now = be.now_ns();
  PassObserver* const observer = app().observer();
  std::int64_t late_ns = PassObserver::kFirstPass;
  bool overrun = false;
  if (next_ns_ < 0) {
    next_ns_ = now;  // the first pass runs at once
  } else {
    next_ns_ += App::kPassPeriodNs;
    // A stalled pass counts as late by the whole stall, even though the schedule restarts.
    if (now >= next_ns_) {
      late_ns = now - next_ns_;
      overrun = true;
    }
    // After a long stall (a window dragged, the machine busy) start afresh instead of racing
    // through the missed passes.
    if (now - next_ns_ > 20 * App::kPassPeriodNs) next_ns_ = now;
  }
  // Only the first pass of each wake-up waits for its moment; the rest of the group runs at once,
  // ahead of theirs (the schedule still counts their moments, so the rate does not change).
  const bool first_of_wake = passes_++ % std::max(1, be.passes_per_wake()) == 0;
  if (next_ns_ > now && !first_of_wake) {
    late_ns = PassObserver::kRunEarly;
  } else if (next_ns_ > now) {
    app().sleep_serving_input(next_ns_);
    // How long after its moment the sleeping loop woke up.
    if (observer) late_ns = std::max<std::int64_t>(0, be.now_ns() - next_ns_);
  }
  if (observer) observer->pass_started(late_ns, overrun);
  be.pass_started();
}

}  // namespace qorv
