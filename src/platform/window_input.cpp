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
  form.menu_hot = -1;
  form.dirty = true;
}

// Opens a menu (-1 closes it) with `hot` lit: none when the pointer opened it, the first item
// when the keyboard did, as desktop menus do.
void open_menu(Form& form, int which, int hot = -1) {
  form.open_menu = which;
  form.menu_hot = which >= 0 ? hot : -1;
  form.dirty = true;
}

void light_item(Form& form, int hot) {
  if (form.menu_hot == hot) return;
  form.menu_hot = hot;
  form.dirty = true;
}

// The open menu's item under the pointer, -1 for none.
int item_at(const MenuLayout& layout, int x, int y) {
  for (std::size_t i = 0; i < layout.items.size(); ++i)
    if (layout.items[i].rect.contains(x, y)) return static_cast<int>(i);
  return -1;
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
  const int hot = item_at(layout, x, y);
  if (!press) {
    light_item(form, hot);
    return layout.drop.contains(x, y);
  }
  if (hot >= 0) {
    pick_menu_item(form, *layout.items[static_cast<std::size_t>(hot)].item);
    return true;
  }
  open_menu(form, -1);
  return true;  // a press that closes a menu does nothing else
}

// The arrow keys in an open menu: Up and Down walk its items round, Left and Right its
// neighbours on the bar (opened with their first item lit). True when the key was one of them.
bool menu_arrow(Form& form, const MenuLayout& layout, int keycode) {
  const int items = static_cast<int>(layout.items.size());
  const int titles = static_cast<int>(layout.titles.size());
  if (keycode == kKeyDown || keycode == kKeyUp) {
    if (items == 0) return true;
    const int step = keycode == kKeyDown ? 1 : -1;
    // From no lit item, Down lights the first and Up the last.
    const int from = form.menu_hot < 0 ? (step > 0 ? -1 : items) : form.menu_hot;
    light_item(form, ((from + step) % items + items) % items);
    return true;
  }
  if (keycode == kKeyLeft || keycode == kKeyRight) {
    const int step = keycode == kKeyRight ? 1 : -1;
    if (titles > 1) open_menu(form, ((form.open_menu + step) % titles + titles) % titles, 0);
    return true;
  }
  return false;
}

// True when the menu bar or an open menu took the key.
bool menu_key(Form& form, int keycode, bool alt) {
  if (form.menus().empty() || !form.Enabled.get()) return false;
  const MenuLayout layout = menu_layout(form);
  if (form.open_menu >= 0) {
    // An open menu takes the keys: a letter picks its item, the arrows move the lit one, Enter
    // picks that, Escape closes the menu.
    if (keycode == kKeyEscape) {
      open_menu(form, -1);
      return true;
    }
    if (menu_arrow(form, layout, keycode)) return true;
    if (keycode == kKeyReturn) {
      if (form.menu_hot >= 0 && form.menu_hot < static_cast<int>(layout.items.size()))
        pick_menu_item(form, *layout.items[static_cast<std::size_t>(form.menu_hot)].item);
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
      open_menu(form, static_cast<int>(i), 0);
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

namespace {

void post_key(InputEvent::Kind kind, Form& form, int keycode, int shift) {
  InputEvent ev;
  ev.kind = kind;
  ev.form = &form;
  ev.keycode = keycode;
  ev.shift = shift;
  app().post(ev);
}

}  // namespace

void key_input(Form& form, int keycode, int shift) {
  if (keycode == 0) return;
  // Keys for a window that waits for another open no menu there either.
  if (blocking_window(form)) return;
  if (menu_key(form, keycode, (shift & kAltMask) != 0)) return;
  post_key(InputEvent::Kind::KeyDown, form, keycode, shift);
}

void key_release(Form& form, int keycode, int shift) {
  if (keycode == 0) return;
  post_key(InputEvent::Kind::KeyUp, form, keycode, shift);
}

}  // namespace qorv
