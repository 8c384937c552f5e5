// The menu bar's hit testing and access keys, and input for windows that wait for another.
#include "platform/window_input.h"

#include "platform/control.h"
#include "platform/form.h"
#include "platform/render.h"
#include "platform/system.h"

namespace qorv {

namespace {

// The chosen item's Click comes at the next yield; the menu closes at once.
void pick_menu_item(Form& form, MenuItem& item) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::MenuPick;
  ev.form = &form;
  ev.target = &item;
  app().post(ev);
  form.open_menu = -1;
  form.dirty = true;
}

void open_menu(Form& form, int which) {
  form.open_menu = which;
  form.dirty = true;
}

// True when the menu bar or an open menu took the pointer.
bool menu_mouse(Form& form, int x, int y, bool press) {
  if (form.menus().empty() || !form.Enabled.get()) return false;
  const MenuLayout layout = menu_layout(form);
  if (y < menu_bar_height(form)) {
    for (std::size_t i = 0; i < layout.titles.size(); ++i) {
      if (!layout.titles[i].rect.contains(x, y)) continue;
      const int title = static_cast<int>(i);
      if (press) open_menu(form, form.open_menu == title ? -1 : title);
      else if (form.open_menu >= 0 && form.open_menu != title) open_menu(form, title);  // sliding along the bar
      return true;
    }
    if (press && form.open_menu >= 0) open_menu(form, -1);
    return true;
  }
  if (form.open_menu < 0) return false;
  if (!press) return layout.drop.contains(x, y);
  for (const auto& e : layout.items) {
    if (e.rect.contains(x, y)) {
      pick_menu_item(form, *e.item);
      return true;
    }
  }
  open_menu(form, -1);
  return true;  // a press that closes a menu does nothing else
}

// True when the menu bar or an open menu took the key.
bool menu_key(Form& form, int keycode, bool alt) {
  if (form.menus().empty() || !form.Enabled.get()) return false;
  const MenuLayout layout = menu_layout(form);
  if (form.open_menu >= 0) {
    // An open menu takes the keys: a letter picks its item, Escape closes it.
    if (keycode == kKeyEscape) {
      open_menu(form, -1);
      return true;
    }
    for (const auto& e : layout.items) {
      if (access_key(e.item->Caption.get()) == keycode) {
        pick_menu_item(form, *e.item);
        return true;
      }
    }
    return true;
  }
  if (!alt) return false;
  for (std::size_t i = 0; i < layout.titles.size(); ++i) {
    if (access_key(layout.titles[i].item->Caption.get()) == keycode) {
      open_menu(form, static_cast<int>(i));
      return true;
    }
  }
  return false;
}

}  // namespace

Form* blocking_window(Form& form) {
  if (Form* box = app().modal(); box && box != &form && box->Visible.get()) return box;
  if (form.Enabled.get()) return nullptr;
  return app().owned_window(form);
}

void pointer_input(Form& form, InputEvent::Kind kind, int x_px, int y_px, int button, int clicks, int shift) {
  if (kind == InputEvent::Kind::MouseMove) {
    if (menu_mouse(form, x_px, y_px, false)) return;
  } else {
    const bool press = kind == InputEvent::Kind::MouseDown;
    // A click on a window that waits for another (its message box, its owned dialog) brings
    // that one forward and does nothing else.
    if (Form* b = blocking_window(form)) {
      if (press) app().backend().bring_forward(*b);
      return;
    }
    if ((press || form.open_menu >= 0) && menu_mouse(form, x_px, y_px, press)) return;
    if (button == 0) return;
  }
  InputEvent ev;
  ev.kind = kind;
  ev.form = &form;
  ev.x = px_to_twips(x_px);
  ev.y = px_to_twips(y_px - menu_bar_height(form));
  ev.button = button;
  ev.clicks = clicks;
  ev.shift = shift;
  app().post(ev);
}

void key_input(Form& form, int keycode, int shift) {
  if (keycode == 0) return;
  // Keys for a window that waits for another open no menu there either.
  if (blocking_window(form)) return;
  if (menu_key(form, keycode, (shift & kAltMask) != 0)) return;
  InputEvent ev;
  ev.kind = InputEvent::Kind::KeyDown;
  ev.form = &form;
  ev.keycode = keycode;
  ev.shift = shift;
  app().post(ev);
}

void key_release(Form& form, int keycode, int shift) {
  if (keycode == 0) return;
  InputEvent ev;
  ev.kind = InputEvent::Kind::KeyUp;
  ev.form = &form;
  ev.keycode = keycode;
  ev.shift = shift;
  app().post(ev);
}

}  // namespace qorv
