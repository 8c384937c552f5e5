// The scenario runner's commands and its driving of the virtual clock.
#include "script/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "platform/control.h"
#include "platform/form.h"
#include "platform/gamepad.h"
#include "platform/render.h"
#include "platform/twips.h"
#include "platform/utf8.h"
#include "platform/window_input.h"
#include "script/own_pixels.h"

namespace qorv::script {

Runner::Runner(HeadlessBackend& backend, std::ostream& out, std::ostream& err)
    : backend_(backend), out_(out), err_(err) {
  backend_.set_hooks(this);
  backend_.on_message_box_line = [this](const std::string& line) {
    out_ << line << '\n';
    // Every box needs its answer queued before it comes up: a box nobody answered is a box the
    // script did not foresee.
    if (answers_queued_ == 0)
      fail(kExpectFailed, std::to_string(current_line_) + ": a message box nobody answered: " + line);
    --answers_queued_;
  };
}

int Runner::run(const std::string& script_text) {
  ParsedScript parsed = parse_script(script_text);
  if (parsed.error) {
    err_ << parsed.error->line << ": " << parsed.error->reason << '\n';
    return kScriptError;
  }
  lines_ = std::move(parsed.lines);
  pc_ = 0;
  try {
    while (pc_ < lines_.size()) {
      execute(lines_[pc_++]);
      if (after_command) after_command();
      if (wait_ != Wait::None) drive();
    }
  } catch (const Stop&) {
  }
  out_.flush();
  return status_;
}

void Runner::fail(int status, const std::string& message) {
  status_ = status;
  err_ << message << '\n';
  throw Stop{};
}

void Runner::need_args(const Line& line, std::size_t min, std::size_t max) {
  const std::size_t n = line.tokens.size() - 1;
  if (n < min || n > max)
    fail(kScriptError, std::to_string(line.number) + ": " + line.tokens[0] + " takes " +
                           (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                           " arguments, got " + std::to_string(n));
}

float Runner::number(const std::string& text, int line) {
  auto v = parse_float(text);
  if (!v) fail(kScriptError, std::to_string(line) + ": not a number: " + text);
  return *v;
}

// --- Driving the game ------------------------------------------------------------------------

void Runner::drive() {
  // Outside the game tick: advance the clock from deadline to deadline, letting timers fire.
  // A timer may start the tick; the script then goes on inside its pass hooks and the tick
  // returns here only when it ends.
  while (wait_ != Wait::None) {
    const std::int64_t now = backend_.now_ns();
    if (wait_ == Wait::Time) {
      if (now >= wait_until_ns_) {
        wait_ = Wait::None;
        break;
      }
      std::int64_t next = app().next_deadline();
      if (next < 0 || next > wait_until_ns_) next = wait_until_ns_;
      if (next > now) backend_.set_now(next);
      app().DoEvents();
    } else {
      // Passes can only come while a timer that runs the tick is enabled.
      bool tick_pending = false;
      for (Form* f : app().forms()) {
        if (!f->loaded()) continue;
        for (Control* c : f->controls())
          if (c->kind() == Control::Kind::Timer && static_cast<Timer*>(c)->paces_passes && c->Enabled.get())
            tick_pending = true;
      }
      if (!tick_pending) {
        wait_ = Wait::None;
        break;
      }
      const std::int64_t next = app().next_deadline();
      if (next > now) backend_.set_now(next);
      app().DoEvents();
    }
  }
}

void Runner::continue_in_pass() {
  // The game is stopped between two passes: run the script on until it waits again.
  const bool was_in_pass = in_pass_;
  in_pass_ = true;
  wait_ = Wait::None;
  while (pc_ < lines_.size() && wait_ == Wait::None) {
    execute(lines_[pc_++]);
    if (after_command) after_command();
  }
  in_pass_ = was_in_pass;
  if (wait_ == Wait::None) throw Stop{};  // the script ended while the game was running
}

void Runner::before_sleep(std::int64_t deadline_ns) {
  while (wait_ == Wait::Time && wait_until_ns_ <= deadline_ns) {
    if (wait_until_ns_ > backend_.now_ns()) backend_.set_now(wait_until_ns_);
    continue_in_pass();
  }
}

void Runner::pass_started() {
  ++passes_started_;
  if ((wait_ == Wait::Passes && passes_started_ >= wait_pass_) ||
      (wait_ == Wait::Time && backend_.now_ns() >= wait_until_ns_))
    continue_in_pass();
}

void Runner::tick_ended() {
  // "passes" ends early when the tick ends.
  if (wait_ == Wait::Passes) wait_ = Wait::None;
}

// --- Names -------------------------------------------------------------------------------------

Runner::Target Runner::resolve(const std::string& name, int line) {
  auto parts = split_name(name);
  const std::string where = std::to_string(line) + ": ";
  if (!parts) fail(kScriptError, where + "malformed name: " + name);
  Target t;
  const auto& p = *parts;
  if (p[0].name == "Screen" && p[0].index < 0) {
    if (p.size() == 2 && p[1].index < 0 &&
        (p[1].name == "CursorX" || p[1].name == "CursorY" || p[1].name == "Clipboard" || p[1].name == "Sounds" ||
         p[1].name == "FullScreen")) {
      t.is_screen = true;
      t.property = p[1].name;
      return t;
    }
    fail(kScriptError, where + "unknown name: " + name);
  }
  if (p[0].index >= 0) fail(kScriptError, where + "unknown window: " + name);
  t.form = app().find_form(p[0].name);
  if (!t.form) fail(kScriptError, where + "unknown window: " + p[0].name);
  if (p.size() == 1) return t;
  if (p.size() > 3) fail(kScriptError, where + "unknown name: " + name);
  Control* c = t.form->find_control(p[1].name, p[1].index);
  if (c) {
    t.control = c;
    if (p.size() == 3) {
      if (p[2].index >= 0) fail(kScriptError, where + "unknown property: " + name);
      AccessorMap props;
      c->describe(props);
      if (!props.count(p[2].name)) fail(kScriptError, where + "unknown property: " + name);
      t.property = p[2].name;
    }
    return t;
  }
  if (p[1].index < 0 && t.form->has_array(p[1].name))
    fail(kScriptError, where + "a control array needs an index: " + p[0].name + "." + p[1].name);
  if (p.size() == 2 && p[1].index < 0) {
    if (t.form->variables().count(p[1].name)) {
      t.is_variable = true;
      t.property = p[1].name;
      return t;
    }
    if (t.form->window_properties().count(p[1].name)) {
      t.property = p[1].name;
      return t;
    }
  }
  fail(kScriptError, where + "unknown name: " + name);
}

std::string Runner::read(const Target& t, const std::string& name) {
  if (t.is_screen && t.property == "Clipboard") return backend_.clipboard_text();
  if (t.is_screen && t.property == "FullScreen") {
    // The windows drawn over the whole of their monitor, in the order they were made.
    std::string names;
    for (Form* f : app().forms())
      if (f->loaded() && backend_.full_screen(*f)) names += (names.empty() ? "" : " ") + f->name();
    return names.empty() ? "none" : names;
  }
  if (t.is_screen && t.property == "Sounds") {
    // The effects played since the last look, in order; each look starts a new record.
    std::string played;
    for (const std::string& s : backend_.take_sounds()) played += (played.empty() ? "" : " ") + s;
    return played.empty() ? "none" : played;
  }
  // The pointer's place in the game's own pixels, as the script gives it, at every display scale.
  if (t.is_screen)
    return std::to_string(own_screen_px(t.property == "CursorX" ? backend_.cursor_x() : backend_.cursor_y()));
  if (t.property.empty()) fail(kScriptError, std::to_string(current_line_) + ": not a value: " + name);
  if (t.is_variable) {
    if (!t.form->loaded() && !t.form->variable_outlives(t.property)) return "unloaded";
    return t.form->variables().at(t.property).get();
  }
  if (!t.control) {
    if (t.property != "Loaded" && !t.form->loaded()) return "unloaded";
    return t.form->window_properties().at(t.property).get();
  }
  if (!t.form->loaded()) return "unloaded";
  AccessorMap props;
  t.control->describe(props);
  return props.at(t.property).get();
}

void Runner::write(const Target& t, const std::string& name, const std::string& value) {
  const std::string where = std::to_string(current_line_) + ": ";
  if (t.is_screen && t.property == "Clipboard") {
    // What another program put on the clipboard.
    backend_.set_clipboard_text(value);
    return;
  }
  if (t.is_screen && (t.property == "Sounds" || t.property == "FullScreen"))
    fail(kScriptError, where + "cannot set " + name);
  if (t.is_screen) {
    // The player moved the pointer elsewhere (outside the game's windows): it goes there, kept
    // inside a confinement, and no window hears of it.
    const auto v = parse_integer(value);
    if (!v || *v < 0 || *v > 100'000) fail(kScriptError, where + "not a screen position: " + value);
    int x = backend_.cursor_x(), y = backend_.cursor_y();
    (t.property == "CursorX" ? x : y) = scaled_px(static_cast<int>(*v));
    backend_.move_pointer(x, y);
    return;
  }
  if (t.property.empty()) fail(kScriptError, where + "cannot set " + name);
  Accessor a;
  if (t.is_variable) {
    a = t.form->variables().at(t.property);
  } else {
    // Setting anything of a window that is not loaded loads it, as in the game.
    t.form->Load();
    if (t.control) {
      AccessorMap props;
      t.control->describe(props);
      a = props.at(t.property);
    } else {
      a = t.form->window_properties().at(t.property);
    }
  }
  if (!a.set) fail(kScriptError, where + name + " cannot be set");
  if (!a.set(value)) fail(kScriptError, where + "not a value for " + name + ": " + value);
}

void Runner::dump(Form& form) {
  std::map<std::string, std::string> all;
  const std::string prefix = form.name() + ".";
  for (const auto& [name, acc] : form.variables())
    all[prefix + name] = form.loaded() || form.variable_outlives(name) ? acc.get() : "unloaded";
  for (const auto& [name, acc] : form.window_properties())
    all[prefix + name] = form.loaded() || name == "Loaded" ? acc.get() : "unloaded";
  for (Control* c : form.controls()) {
    AccessorMap props;
    c->describe(props);
    for (const auto& [name, acc] : props)
      all[prefix + c->display_name() + "." + name] = form.loaded() ? acc.get() : "unloaded";
  }
  for (const auto& [name, value] : all) out_ << name << '=' << value << '\n';
}

// --- Input ---------------------------------------------------------------------------------------

void Runner::post(InputEvent ev) {
  app().post(std::move(ev));
  // Between passes input waits for the next yield; otherwise it is delivered at once.
  if (!in_pass_) app().deliver_input();
}

void Runner::move_to(const Target& t, const Line& line, std::size_t first) {
  const std::string where = std::to_string(line.number) + ": ";
  if (!t.form || !t.property.empty() || t.is_variable)
    fail(kScriptError, where + "not a window or control: " + line.tokens[1]);
  float x = 0, y = 0;
  const bool given = line.tokens.size() > first;
  if (given) {
    x = number(line.tokens[first], line.number);
    y = number(line.tokens[first + 1], line.number);
  }
  if (t.control) {
    if (!given) {
      x = t.control->Width.get() / 2;
      y = t.control->Height.get() / 2;
    }
    x += t.control->abs_left();
    y += t.control->abs_top();
  } else if (!given) {
    x = y = 15;
  }
  int sx = 0, sy = 0;
  HeadlessBackend::client_to_screen(*t.form, x, y, sx, sy);
  int cx = sx, cy = sy;
  backend_.move_pointer(cx, cy);
  if (cx != sx || cy != sy) {
    // Held back by a confinement: the point is where the pointer could go.
    x += px_to_twips(cx - sx);
    y += px_to_twips(cy - sy);
  }
  pointer_form_ = t.form;
  pointer_x_ = x;
  pointer_y_ = y;
  pointer_sx_ = cx;
  pointer_sy_ = cy;
  if (!t.form->loaded() || !t.form->Visible.get()) return;
  InputEvent ev;
  ev.kind = InputEvent::Kind::MouseMove;
  ev.form = t.form;
  ev.x = x;
  ev.y = y;
  post(ev);
}

void Runner::button(bool down, int which, int clicks) {
  // The press goes where the pointer is: where the last move put it, unless the game has moved
  // the pointer since.
  Form* form = pointer_form_;
  float x = pointer_x_, y = pointer_y_;
  if (!form || backend_.cursor_x() != pointer_sx_ || backend_.cursor_y() != pointer_sy_) {
    form = backend_.window_at(backend_.cursor_x(), backend_.cursor_y());
    if (!form) return;
    const FrameMetrics fm = form->frame();
    x = px_to_twips(backend_.cursor_x() - fm.left - pixel_at(form->Left.get()));
    y = px_to_twips(backend_.cursor_y() - fm.top - pixel_at(form->Top.get()));
  }
  if (!form->loaded() || !form->Visible.get()) return;
  InputEvent ev;
  ev.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
  ev.form = form;
  ev.x = x;
  ev.y = y;
  ev.button = which;
  ev.clicks = clicks;
  post(ev);
}

void Runner::content_click(Form& form, Rect at) {
  const int x = at.x + at.w / 2, y = at.y + at.h / 2;
  pointer_input(form, InputEvent::Kind::MouseMove, x, y, 0, 1, 0);
  pointer_input(form, InputEvent::Kind::MouseDown, x, y, kLeftButton, 1, 0);
  pointer_input(form, InputEvent::Kind::MouseUp, x, y, kLeftButton, 1, 0);
  if (!in_pass_) app().deliver_input();
}

// menu WINDOW.ITEM: a click on the item's title in the menu bar (unless its menu is open
// already), then on the item in the dropped menu, where the window draws them. A title alone
// opens or closes its menu. A menu that does not open (a disabled window) has nothing to click.
void Runner::menu(const Line& line) {
  need_args(line, 1, 1);
  const std::string where = std::to_string(line.number) + ": ";
  const Target t = resolve(line.tokens[1], line.number);
  if (!t.control || t.control->kind() != Control::Kind::Menu || !t.property.empty())
    fail(kScriptError, where + "not a menu item: " + line.tokens[1]);
  auto* item = static_cast<MenuItem*>(t.control);
  MenuItem* title = item->parent ? item->parent : item;
  Form& form = *t.form;
  if (!form.loaded() || !form.Visible.get()) return;
  auto find = [](const std::vector<MenuLayout::Entry>& entries, const MenuItem* which) -> std::optional<Rect> {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].item == which) return entries[i].rect;
    return std::nullopt;
  };
  const MenuLayout bar = menu_layout(form);
  const std::optional<Rect> title_at = find(bar.titles, title);
  if (!title_at) fail(kScriptError, where + "not on the menu bar: " + line.tokens[1]);
  const bool open = form.open_menu >= 0 && bar.titles[static_cast<std::size_t>(form.open_menu)].item == title;
  if (item == title || !open) content_click(form, *title_at);
  if (item == title) return;
  if (const std::optional<Rect> item_at = find(menu_layout(form).items, item)) content_click(form, *item_at);
}

// pad lost | pad WINDOW BUTTON [down|up] | pad WINDOW stick TILT: a gamepad, as the SDL backend
// hands it on: its buttons are keys (the window's menus first), its left stick a tilt from -1 to 1.
void Runner::pad(const Line& line) {
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  if (tok.size() == 2 && tok[1] == "lost") {
    for (Form* f : app().forms()) {
      if (!f->loaded()) continue;
      InputEvent ev;
      ev.kind = InputEvent::Kind::PadLost;
      ev.form = f;
      post(ev);
    }
    return;
  }
  need_args(line, 2, 3);
  const Target t = window_arg(line);
  if (tok[2] == "stick") {
    need_args(line, 3, 3);
    InputEvent ev;
    ev.kind = InputEvent::Kind::PadStick;
    ev.form = t.form;
    ev.tilt = std::clamp(static_cast<double>(number(tok[3], line.number)), -1.0, 1.0);
    post(ev);
    return;
  }
  const std::optional<PadButton> button = pad_button_named(tok[2]);
  if (!button) fail(kScriptError, where + "a pad's button is left, right, a, b or start: " + tok[2]);
  const std::string how = tok.size() > 3 ? tok[3] : "";
  if (!how.empty() && how != "down" && how != "up") fail(kScriptError, where + "a button goes down or up: " + how);
  const int key = pad_button_key(*button);
  if (how != "up") key_input(*t.form, key, 0);
  if (how != "down") key_release(*t.form, key, 0);
  if (!in_pass_) app().deliver_input();
}

// --- Commands ------------------------------------------------------------------------------------

Runner::Target Runner::window_arg(const Line& line) {
  const Target t = resolve(line.tokens[1], line.number);
  if (!t.property.empty() || t.control || t.is_variable)
    fail(kScriptError, std::to_string(line.number) + ": not a window: " + line.tokens[1]);
  return t;
}

}  // namespace qorv::script
