// Headless backend: virtual clock, virtual screen, recorded calls, PNG shots.
#include "platform/headless/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/full_screen.h"
#include "platform/message_box.h"
#include "platform/system.h"

namespace qorv {

namespace {
// Runs the program's windows without a display: time is a number that waits push forward, the
// screen is a stack of windows with the front one first, and system calls become strings for
// take_calls. Pointer moves go through move_pointer, which holds them in the clip rectangle. With
// the damage check on, present and present_areas draw into a raster kept for the window, and
// compare_screen sets it against a full render at the same scale; with it off they return at once.
std::string hex_flags(unsigned flags) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", flags);
  return buf;
}

// Backslashes are escaped as well as quotes, so the end of the text stays unambiguous in a log
// line: a"b becomes "a\"b".
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}
}  // namespace

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::wait_for_input(std::int64_t deadline_ns) {
  // A deadline already past leaves the clock alone, so waiting cannot turn time back.
  if (deadline_ns > now_) now_ = deadline_ns;
}

void HeadlessBackend::sleep_until(std::int64_t deadline_ns) {
  if (hooks_) hooks_->before_sleep(deadline_ns);
  // Compared after the hook has run, since a driver may have moved the clock with set_now
  // meanwhile.
  if (deadline_ns > now_) now_ = deadline_ns;
}

void HeadlessBackend::pass_started() {
  if (hooks_) hooks_->pass_started();
}

void HeadlessBackend::tick_ended() {
  if (hooks_) hooks_->tick_ended();
}

void HeadlessBackend::show_window(Form& form) {
  // Removed before it is inserted, so a window shown twice still stands in the stack once.
  stack_.erase(std::remove(stack_.begin(), stack_.end(), &form), stack_.end());
  stack_.insert(stack_.begin(), &form);
}

void HeadlessBackend::bring_forward(Form& form) {
  // A window outside the stack is ignored; otherwise this would show a hidden one.
  if (std::find(stack_.begin(), stack_.end(), &form) != stack_.end()) show_window(form);
}

void HeadlessBackend::hide_window(Form& form) {
  stack_.erase(std::remove(stack_.begin(), stack_.end(), &form), stack_.end());
}

// The containers are keyed by address, so an entry left behind would pass to a later window
// created at the same place.
void HeadlessBackend::destroy_window(Form& form) {
  hide_window(form);
  screens_.erase(&form);
  full_screen_.erase(&form);
}

void HeadlessBackend::set_full_screen(Form& form, bool on) {
  // Asking for the state already held causes no redraw. The set is separate from the stack, so the
  // choice can be made before the window is shown.
  if (on == full_screen(form)) return;
  if (on) full_screen_.insert(&form);
  else full_screen_.erase(&form);
  // Every pixel of the window moves: it is drawn whole again.
  form.dirty = true;
}

double HeadlessBackend::window_scale(const Form& form) {
  // The fit is worked out at each call, so it follows the window's centre to another monitor.
  return full_screen(form) ? fit_window(form, *this).scale : display_scale();
}

// With A in front of a topmost B, B has the keyboard; the front window counts only when none is
// topmost.
bool HeadlessBackend::window_focused(const Form& form) {
  for (const Form* f : stack_)
    if (f->topmost) return f == &form;
  return !stack_.empty() && stack_.front() == &form;
}

void HeadlessBackend::set_topmost(Form& form, bool topmost) {
  // Only the call is recorded; the form's topmost field, which focus and hit tests read, is not
  // changed here.
  calls_.push_back("SetWindowPos " + form.name() + (topmost ? " -1" : " -2"));
}

void HeadlessBackend::clip_cursor(int left, int top, int right, int bottom) {
  calls_.push_back("ClipCursor " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) +
                   " " + std::to_string(bottom));
  clip_l_ = std::max(0, left);
  clip_t_ = std::max(0, top);
  clip_r_ = std::min(screen_width_px(), right);
  clip_b_ = std::min(screen_height_px(), bottom);
  // Sending the current position through move_pointer pulls the pointer into the new rectangle at
  // once.
  int x = cursor_x_, y = cursor_y_;
  move_pointer(x, y);
}

void HeadlessBackend::move_pointer(int& x, int& y) {
  // The pointer stays inside the confinement rectangle (right and bottom edges excluded).
  x = std::clamp(x, clip_l_, std::max(clip_l_, clip_r_ - 1));
  // The inner max keeps the upper bound from dropping below the lower, which std::clamp requires;
  // an empty rectangle pins the pointer to its top-left corner. With edges 100 and 200, 250
  // becomes 199.
  y = std::clamp(y, clip_t_, std::max(clip_t_, clip_b_ - 1));
  cursor_x_ = x;
  cursor_y_ = y;
}

void HeadlessBackend::set_cursor_pos(int x, int y) {
  calls_.push_back("SetCursorPos " + std::to_string(x) + " " + std::to_string(y));
  // The record above holds the point asked for; from here on x and y are the confined ones, and
  // the event uses those.
  move_pointer(x, y);
  // Moving the pointer makes the window under it see a mouse move at the next yield.
  if (Form* f = window_at(x, y)) {
    const FrameMetrics fm = f->frame();
    InputEvent ev;
    ev.kind = InputEvent::Kind::MouseMove;
    ev.form = f;
    // Events carry client twips, so the window's place and its frame are taken off in pixels
    // before converting.
    ev.x = px_to_twips(x - twips_to_px(f->Left.get()) - fm.left);
    ev.y = px_to_twips(y - twips_to_px(f->Top.get()) - fm.top);
    app().post(ev);
  }
}

void HeadlessBackend::get_cursor_pos(int& x, int& y) {
  x = cursor_x_;
  y = cursor_y_;
}

int HeadlessBackend::message_box(Form* owner, const std::string& text, const std::string& title, unsigned flags) {
  last_box_ = Box{owner ? owner : app().active_form(), text, title, flags};
  // Unanswered: No, Cancel or OK, as a box closed without a choice answers.
  const unsigned buttons = flags & 0xF;
  int result = buttons == MB_YESNO ? IDNO : buttons == MB_RETRYCANCEL ? IDCANCEL : IDOK;
  if (!answers_.empty()) {
    // One queued answer serves one box, in order, and is taken as it stands whatever buttons the
    // flags ask for.
    result = answers_.front();
    answers_.pop_front();
  }
  if (on_message_box_line)
    on_message_box_line("msgbox " + quoted(text) + " " + quoted(title) + " " + hex_flags(flags) + " -> " +
                        std::to_string(result));
  return result;
}

std::vector<std::string> HeadlessBackend::take_calls() {
  std::vector<std::string> out;
  // The swap empties the member, so the next call returns only what was recorded after this one.
  out.swap(calls_);
  return out;
}

std::vector<std::string> HeadlessBackend::take_sounds() {
  std::vector<std::string> out;
  out.swap(sounds_);
  return out;
}

Form* HeadlessBackend::window_at(int x, int y) const {
  auto hit = [x, y](const Form* f) {
    const int l = twips_to_px(f->Left.get());
    const int t = twips_to_px(f->Top.get());
    const int w = twips_to_px(f->Width.get());
    const int h = twips_to_px(f->Height.get());
    // Right and bottom edges are outside: a window at 100 that is 200 wide covers 100 to 299.
    return f->loaded() && f->Visible.get() && x >= l && y >= t && x < l + w && y < t + h;
  };
  // Two passes, so a topmost window wins even over one that stands before it in the stack.
  for (Form* f : stack_)
    if (f->topmost && hit(f)) return f;
  for (Form* f : stack_)
    if (hit(f)) return f;
  return nullptr;
}

bool HeadlessBackend::read_png(const std::string& file, Raster& out) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return false;
  // Whatever the file's format, this makes each pixel one 32-bit value; rows are then stepped by
  // pitch, which may exceed the width, and packed tightly into the raster.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  out.resize(s->w, s->h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) out.pixels[static_cast<std::size_t>(y * s->w + x)] = row[x] | 0xFF000000u;
  }
  SDL_FreeSurface(s);
  return true;
}

void HeadlessBackend::client_to_screen(const Form& form, float x_twips, float y_twips, int& sx, int& sy) {
  // The pointer goes to the game's own pixel that holds the point (its first screen pixel at a
  // display scale), as a player's hand puts it on the same spot of a finer screen.
  const FrameMetrics fm = form.own_frame();
  // The frame is added in the game's own pixels, before scaling, which is why own_frame is used
  // here.
  auto at = [](double twips, int frame) {
    return twips_to_px(own_px_to_twips(static_cast<int>(std::floor(twips / kTwipsPerPixel)) + frame));
  };
  sx = at(form.Left.get() + x_twips, fm.left);
  sy = at(form.Top.get() + y_twips, fm.top);
}

bool HeadlessBackend::render_last_box(Raster& out) {
  if (!last_box_) return false;
  // The box stands only for the picture: it is loaded, drawn and closed, never shown.
  MessageBoxWindow box(last_box_->owner, last_box_->text, last_box_->title, last_box_->flags);
  box.Load();
  renderer_.render(box, out);
  box.Close();
  return true;
}

bool HeadlessBackend::write_last_box_png(const std::string& file) {
  Raster r;
  // With no box to draw, the write is skipped and no file appears.
  return render_last_box(r) && write_raster_png(r, file);
}

// The screen is drawn as on a real display: a band at a time, the whole window or its changed
// parts, and then compared with the window drawn whole in one go.
void HeadlessBackend::present(Form& form) {
  if (!check_damage_) return;
  // Set before measuring, so the size, the drawing and the comparison share one scale.
  const ScaleScope scale(window_scale(form));
  Raster& screen = screens_[&form];
  const int w = form.client_width_px(), h = form.client_height_px() + menu_bar_height(form);
  if (screen.width != w || screen.height != h) screen.resize(w, h);
  draw_on_screen(form, screen.bounds());
  compare_screen(form);
}

void HeadlessBackend::present_areas(Form& form, const std::vector<Rect>& areas) {
  if (!check_damage_) return;
  // The areas are the window's pixels as the game sees them; over a whole monitor they cover
  // those pixels at the window's own scale.
  const int menu_h = menu_bar_height(form);
  // The kept screen includes the menu bar and the areas do not, so its height is added. It is
  // measured before the scope below changes the scale, in the same pixels as the areas.
  const double from = display_scale(), to = window_scale(form);
  const ScaleScope scale(to);
  for (const Rect& a : areas) {
    // At equal scales the area is used exactly; rescaled_area would grow it and could hide a
    // change just outside it.
    const Rect part =
        to == from ? Rect{a.x, a.y + menu_h, a.w, a.h} : rescaled_area({a.x, a.y + menu_h, a.w, a.h}, from, to);
    // A grown area can reach past the window's edge, and the copy in draw_on_screen does no
    // clipping.
    draw_on_screen(form, intersect(part, screens_[&form].bounds()));
  }
  ++damage_check_.part_presents;
  compare_screen(form);
}

void HeadlessBackend::draw_on_screen(const Form& form, Rect part) {
  Raster& screen = screens_[&form];
  // Each band carries its position in the window, so its rows land at the same coordinates in the
  // kept screen.
  renderer_.render_bands(form, part, band_, [&screen](const Raster& band) {
    for (int y = band.y; y < band.y + band.height; ++y)
      std::copy(band.at(band.x, y), band.at(band.x, y) + band.width, screen.at(band.x, y));
  });
}

void HeadlessBackend::compare_screen(const Form& form) {
  ++damage_check_.presents;
  const Raster& screen = screens_[&form];
  renderer_.render(form, fresh_);
  if (screen.width == fresh_.width && screen.height == fresh_.height && screen.pixels == fresh_.pixels) return;
  // Later faults are counted but not described.
  if (damage_check_.faults++ > 0) return;
  std::string& what = damage_check_.first_fault;
  what = form.name() + " after present " + std::to_string(damage_check_.presents) + ": ";
  // Sizes are settled first, since the loop below uses one index for both rasters.
  if (screen.width != fresh_.width || screen.height != fresh_.height) {
    what += "size " + std::to_string(screen.width) + "x" + std::to_string(screen.height) + " against " +
            std::to_string(fresh_.width) + "x" + std::to_string(fresh_.height);
    return;
  }
  for (std::size_t i = 0; i < fresh_.pixels.size(); ++i) {
    if (screen.pixels[i] == fresh_.pixels[i]) continue;
    char buf[96];
    // The index turns back into a place: at width 640, 1283 is pixel (3,2). Alpha is compared but
    // not printed, so a difference in alpha alone shows two equal colours.
    std::snprintf(buf, sizeof buf, "pixel (%d,%d) is %06X, drawn whole %06X", static_cast<int>(i % fresh_.width),
                  static_cast<int>(i / fresh_.width), screen.pixels[i] & 0xFFFFFFu, fresh_.pixels[i] & 0xFFFFFFu);
    what += buf;
    return;
  }
}

bool HeadlessBackend::write_png(const Form& form, const std::string& file) {
  const ScaleScope scale(window_scale(form));
  Raster r;
  renderer_.render(form, r);
  return write_raster_png(r, file);
}

bool HeadlessBackend::write_raster_png(Raster& r, const std::string& file) {
  if (r.width <= 0 || r.height <= 0) return false;
  // The surface borrows the raster's pixels without copying them, so the raster must outlive it;
  // freeing the surface leaves them in place.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(r.pixels.data(), r.width, r.height, 32, r.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace qorv
