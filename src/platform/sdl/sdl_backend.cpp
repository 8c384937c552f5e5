// SDL2 backend: real windows, their places and surfaces, pointer confinement and message boxes.
// What comes from the display (events, waits, the pointer's motion) is in sdl_events.cpp.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/placement.h"
#include "platform/sdl/desktop_scale.h"
#include "platform/sdl/display_check.h"
#include "platform/sdl/ttf_text.h"
#include "platform/sdl/user_folder.h"
#include "platform/sdl/video_driver.h"
#include "platform/sdl/x11_window.h"
#include "platform/window_input.h"

namespace qorv {

namespace {

// A window stays above a topmost owner only by being topmost itself.
bool topmost_in_effect(const Form& form) {
  for (const Form* f = &form; f; f = f->owner)
    if (f->topmost) return true;
  return false;
}

// Without a session bus in the environment, D-Bus (which SDL opens at start for input methods and
// the screen saver) would try to start one for the display with dbus-launch: a fork and an exec at
// every start, for a new bus on which no input method or screen saver would be found anyway.
void no_session_bus_launch() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  // The session's own bus where D-Bus looks for it when the address is not given.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    struct stat info {};
    if (::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

// Sends the changed rectangles of a window's surface to the display. A few small ones (a moving
// ball and paddle) go without waiting for the display to take them; a large change goes through
// SDL's shared memory, which copies less but waits for the display's answer.
void send_rects(SDL_Window* window, SDL_Surface* surface, const std::vector<SDL_Rect>& rects) {
  long long area = 0;
  for (const SDL_Rect& r : rects) area += static_cast<long long>(r.w) * r.h;
  const int count = static_cast<int>(rects.size());
  if (area * 8 > static_cast<long long>(surface->w) * surface->h ||
      !x11::put_rects(window, surface, rects.data(), count))
    SDL_UpdateWindowSurfaceRects(window, rects.data(), count);
}

// Where SDL's displays stand on the screen.
std::vector<Rect> sdl_displays() {
  std::vector<Rect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0) displays.push_back(Rect{bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return displays;
}

SDL_Surface* surface_of(const Picture& pic) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pic.width, pic.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < pic.height; ++y)
    std::copy_n(&pic.pixels[static_cast<std::size_t>(y) * pic.width], pic.width,
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch));
  return s;
}

// How the game asks SDL to behave, set before each try at opening the display: SDL_Quit forgets
// every hint.
void set_hints() {
  // A click that activates a window also counts as a click in it, as players expect.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Windows are drawn in memory and sent as they are, without a renderer (which would make SDL
  // create each window again for OpenGL).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Closing the last window is the game's own decision (the play field refuses during play);
  // only a signal asks the program itself to end.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // An input method's composition comes whole, however long, to be shown in the box.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  if (only_x_display_named()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

}  // namespace

SdlBackend::SdlBackend() {
  // Passes wake from a sleep 240 times a second: ask the kernel not to add its usual 50 us of
  // slack to each wake-up.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  const std::string no_display = check_display_environment();
  if (!no_display.empty()) throw ProgramEnd{1, no_display};
  if (std::string no_driver = choose_video_driver(); !no_driver.empty()) throw ProgramEnd{1, std::move(no_driver)};
  no_session_bus_launch();
  keep_compose_table_cached();
  // Finding the fonts takes about as long as opening the display: the two happen at once, and
  // the first window finds its fonts ready. The environment is not changed after this point (the
  // font thread reads it).
  start_font_lookup();
  // Before SDL's own handler, which passes errors on to the one it found and puts that one back
  // when it closes the display.
  x11::survive_vanished_windows();
  // A display can refuse a connection for a moment: an X server whose last client has just left
  // resets and drops a connection that arrives meanwhile, and SDL connects twice at start-up (once
  // only to see that the display answers). SDL then fails, or settles for its off-screen driver
  // and the player gets no window at all: ask again a few times, and never settle for it.
  std::string refused;
  for (int tries = 0;; ++tries) {
    set_hints();
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      if (std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) break;
      refused.clear();
    } else {
      refused = SDL_GetError();
    }
    SDL_Quit();
    if (tries == 5) throw ProgramEnd{1, display_failure(refused)};
    SDL_Delay(100);
  }
  // SDL has put its handlers for a request to end in place: the wait wakes on them from now on.
  watcher_ = std::make_unique<DisplayWatcher>();
  SDL_StopTextInput();
  gamepads_.start();
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    screen_w_ = mode.w;
    screen_h_ = mode.h;
    if (mode.refresh_rate >= 30 && mode.refresh_rate <= 360) frame_interval_ns_ = 1'000'000'000 / mode.refresh_rate;
  }
  // The screen is every display together (the pointer is freed over all of them).
  Rect screen;
  for (const Rect& display : sdl_displays()) screen = unite(screen, display);
  if (!screen.empty()) {
    screen_w_ = screen.x + screen.w;
    screen_h_ = screen.y + screen.h;
  }
  if (char* base = SDL_GetBasePath()) {
    folder_ = base;
    SDL_free(base);
  }
  settings_folder_ = folder_;
  start_ticks_ =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

SdlBackend::~SdlBackend() {
  gamepads_.stop();
  // Every audio call happens on the audio thread, which must be done with SDL before SDL goes.
  audio_.reset();
  for (auto& [name, cursor] : cursors_) SDL_FreeCursor(cursor);
  watcher_.reset();
  x11::forget_display();
  // An audio thread left waiting on a sound server may still be inside SDL: shutting SDL down
  // under it could crash the program on its way out, and the end of the process closes all the
  // same.
  if (SdlAudio::threads_running() == 0) SDL_Quit();
}

Form* SdlBackend::form_of(std::uint32_t window_id) const {
  for (const auto& [form, w] : windows_)
    if (SDL_GetWindowID(w.window) == window_id) return w.form;
  return nullptr;
}

Form* SdlBackend::focused_form() const {
  SDL_Window* w = SDL_GetKeyboardFocus();
  return w ? form_of(SDL_GetWindowID(w)) : nullptr;
}

SDL_Window* SdlBackend::window_of(const Form& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second.window;
}

// Where the window's content (menu bar included) stands on the screen, from the window's outer
// position.
void SdlBackend::content_origin(const Form& form, int& x, int& y) {
  const FrameMetrics fm = form.frame();
  x = twips_to_px(form.Left.get()) + fm.left;
  y = twips_to_px(form.Top.get()) + fm.top - menu_bar_height(form);
}

void SdlBackend::show_window(Form& form) {
  const int menu_h = menu_bar_height(form);
  int x = 0, y = 0;
  content_origin(form, x, y);
  if (!window_of(form)) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (form.border == BorderKind::None) flags |= SDL_WINDOW_BORDERLESS;
    if (form.border == BorderKind::ToolWindow) flags |= SDL_WINDOW_UTILITY;
    if (form.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_Window* w = SDL_CreateWindow(form.Caption.get().c_str(), x, y, std::max(1, form.client_width_px()),
                                     std::max(1, form.client_height_px() + menu_h), flags);
    if (!w) {
      std::fprintf(stderr, "qorv2000: cannot open a window: %s\n", SDL_GetError());
      return;
    }
    watcher_->window_made();
    if (windows_.empty()) {
      if (const std::string problem = x11::visual_problem(w); !problem.empty()) {
        SDL_DestroyWindow(w);
        throw ProgramEnd{1, std::string(program_invocation_short_name) + ": " + problem};
      }
    }
    if (const Picture icon = find_picture(form.icon)) {
      if (SDL_Surface* s = surface_of(icon)) {
        SDL_SetWindowIcon(w, s);
        SDL_FreeSurface(s);
      }
    }
    x11::Frame frame;
    frame.title = form.border != BorderKind::None;
    frame.close_box = form.has_close_box;
    frame.min_button = form.min_button;
    frame.max_button = form.max_button;
    frame.tool = form.border == BorderKind::ToolWindow;
    frame.dialog = form.dialog;
    x11::set_frame(w, frame);
    Window& made = windows_[&form];
    made = Window{};
    made.form = &form;
    made.window = w;
    made.x = x;
    made.y = y;
  }
  // Told before the window is mapped, where the window manager reads it.
  tell_standing(windows_[&form]);
  const bool first_show = !windows_[&form].told_once;
  windows_[&form].told_once = true;
  SDL_ShowWindow(window_of(form));
  // Only now does the window manager tell the frame it put around the window.
  keep_on_screen(windows_[&form], first_show && form.centre_on_show);
  if (full_screen_wanted_.count(&form)) apply_full_screen(windows_[&form], true);
  // Windows shown earlier that belong to this one take it as their owner again.
  tell_standings();
  // Topmost again at every show: a window manager forgets it while a window is hidden.
  apply_topmost(form);
  SDL_RaiseWindow(window_of(form));
  x11::focus(window_of(form));
  form.dirty = true;
  windows_[&form].full = true;
}

void SdlBackend::hide_window(Form& form) {
  if (SDL_Window* w = window_of(form)) {
    SDL_HideWindow(w);
    // A window manager forgets the state of a window it no longer shows.
    windows_[&form].told = false;
  }
  if (grabbed_ == &form) apply_grab(nullptr);
  tell_standings();
  give_back_focus(form);
}

void SdlBackend::destroy_window(Form& form) {
  if (grabbed_ == &form) apply_grab(nullptr);
  if (auto shown = windows_.find(&form); shown != windows_.end()) SDL_FreeSurface(shown->second.own);
  if (SDL_Window* w = window_of(form)) SDL_DestroyWindow(w);
  windows_.erase(&form);
  tell_standings();
  give_back_focus(form);
}

void SdlBackend::tell_standing(Window& shown) {
  const Form& form = *shown.form;
  Form* const owner = form.owner;
  SDL_Window* const owner_window =
      owner && owner->loaded() && owner->Visible.get() && owner != &form ? window_of(*owner) : nullptr;
  const bool listed = form.show_in_taskbar || !owner_window;
  if (shown.told && shown.told_owner == owner_window && shown.told_listed == listed) return;
  x11::set_owner(shown.window, owner_window, form.dialog);
  x11::set_listed(shown.window, listed);
  shown.told = true;
  shown.told_owner = owner_window;
  shown.told_listed = listed;
}

void SdlBackend::tell_standings() {
  for (auto& [form, shown] : windows_)
    if (form->loaded() && form->Visible.get()) tell_standing(shown);
}

void SdlBackend::give_back_focus(const Form& form) {
  // The keyboard goes back to the window this one belonged to, as it would from a dialog.
  Form* owner = form.owner;
  if (!owner || !window_of(*owner) || !owner->loaded() || !owner->Visible.get()) return;
  if (Form* blocked = blocking_window(*owner); blocked && blocked != &form && window_of(*blocked)) owner = blocked;
  bring_forward(*owner);
}

void SdlBackend::bring_forward(Form& form) {
  SDL_Window* w = window_of(form);
  if (!w) return;
  SDL_RaiseWindow(w);
  x11::focus(w);
}

void SdlBackend::window_changed(Form& form) {
  SDL_Window* w = window_of(form);
  if (!w) return;
  SDL_SetWindowTitle(w, form.Caption.get().c_str());
  // Over its monitor the window keeps the monitor's size and place until it goes back.
  if (windows_[&form].full_screen) return;
  const int width = std::max(1, form.client_width_px()),
            height = std::max(1, form.client_height_px() + menu_bar_height(form));
  int now_w = 0, now_h = 0;
  SDL_GetWindowSize(w, &now_w, &now_h);
  if (now_w != width || now_h != height) SDL_SetWindowSize(w, width, height);
  // Moved only when the game moved it: a window the player has just dragged, whose move has not
  // come in yet, is not pulled back by a change of caption.
  Window& shown = windows_[&form];
  int x = 0, y = 0;
  content_origin(form, x, y);
  if (x == shown.x && y == shown.y) return;
  shown.x = x;
  shown.y = y;
  SDL_SetWindowPosition(w, x, y);
}

SDL_Surface* SdlBackend::window_surface(Window& shown) {
  if (!shown.own) {
    if (SDL_Surface* surface = SDL_GetWindowSurface(shown.window)) return surface;
    // SDL knows no surface for this screen's pixels: the game keeps one and converts (X11 only).
    if (!x11::is_x11(shown.window)) return nullptr;
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(shown.window, &w, &h);
  if (!shown.own || shown.own->w != w || shown.own->h != h) {
    SDL_FreeSurface(shown.own);
    shown.own = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGB888);
  }
  return shown.own;
}

void SdlBackend::send(Window& shown, SDL_Surface* surface, const std::vector<SDL_Rect>& rects) {
  if (shown.own) {
    x11::put_rects_converted(shown.window, surface, rects.data(), static_cast<int>(rects.size()));
  } else {
    send_rects(shown.window, surface, rects);
  }
}

// Another pixel format: SDL converts the whole frame, drawn with its top left at (x, y). The raster
// is opaque, so it is handed over without an alpha channel and copied rather than blended.
bool SdlBackend::convert_whole_frame(Form& form, SDL_Surface* surface, int x, int y) {
  renderer_.render(form, raster_);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(raster_.pixels.data(), raster_.width, raster_.height, 32,
                                                        raster_.width * 4, SDL_PIXELFORMAT_RGB888);
  if (!src) return false;
  SDL_Rect to{x, y, raster_.width, raster_.height};
  SDL_BlitSurface(src, nullptr, surface, &to);
  SDL_FreeSurface(src);
  return true;
}

void SdlBackend::present(Form& form) {
  SDL_Window* w = window_of(form);
  if (!w) return;
  Window& shown = windows_[&form];
  SDL_Surface* surface = window_surface(shown);
  if (!surface) return;
  if (shown.surface != surface) {
    shown.surface = surface;
    shown.full = true;
  }
  if (shown.full_screen) {
    present_full_screen(shown, surface, nullptr);
    return;
  }
  const std::uint32_t fmt = surface->format->format;
  if ((fmt != SDL_PIXELFORMAT_RGB888 && fmt != SDL_PIXELFORMAT_ARGB8888) || SDL_MUSTLOCK(surface)) {
    if (!convert_whole_frame(form, surface, 0, 0)) return;
    SDL_UpdateWindowSurface(w);
    shown.full = false;
    return;
  }
  // The window surface still holds the last frame: only the rows and columns that differ are
  // copied and sent to the display (a moving ball is a few hundred pixels, not the whole field).
  const int width = std::min(form.client_width_px(), surface->w),
            height = std::min(form.client_height_px() + menu_bar_height(form), surface->h);
  std::vector<SDL_Rect>& rects = changed_rects_;
  rects.clear();
  bool open = false;
  renderer_.render_bands(form, {0, 0, width, height}, raster_, [&](const Raster& band) {
    for (int y = band.y; y < band.y + band.height; ++y) {
      const std::uint32_t* src = band.at(0, y);
      auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
      int x0 = 0, x1 = width;
      if (!shown.full) {
        if (std::equal(src, src + width, dst)) {
          open = false;
          continue;
        }
        while (src[x0] == dst[x0]) ++x0;
        while (src[x1 - 1] == dst[x1 - 1]) --x1;
      }
      std::copy(src + x0, src + x1, dst + x0);
      if (open) {
        SDL_Rect& r = rects.back();
        const int right = std::max(r.x + r.w, x1);
        r.x = std::min(r.x, x0);
        r.w = right - r.x;
        ++r.h;
      } else {
        rects.push_back(SDL_Rect{x0, y, x1 - x0, 1});
        open = true;
      }
    }
  });
  shown.full = false;
  if (rects.empty()) return;
  if (rects.size() > kMaxRects) {
    // Many scattered changes: one rectangle around them all costs less than many requests.
    SDL_Rect all = rects.front();
    for (const SDL_Rect& r : rects) SDL_UnionRect(&all, &r, &all);
    rects.assign(1, all);
  }
  send(shown, surface, rects);
}

void SdlBackend::present_areas(Form& form, const std::vector<Rect>& areas) {
  auto shown = windows_.find(&form);
  SDL_Surface* surface = shown != windows_.end() ? window_surface(shown->second) : nullptr;
  // Only a surface that holds the last whole frame, in the renderer's own format, can take parts.
  if (!surface || shown == windows_.end() || shown->second.surface != surface || shown->second.full ||
      (surface->format->format != SDL_PIXELFORMAT_RGB888 && surface->format->format != SDL_PIXELFORMAT_ARGB8888) ||
      SDL_MUSTLOCK(surface)) {
    present(form);
    return;
  }
  if (shown->second.full_screen) {
    present_full_screen(shown->second, surface, &areas);
    return;
  }
  // Each changed rectangle is drawn a band at a time (the window's background, its drawing and
  // every control over it, back to front), copied to the surface and sent.
  const int menu_h = menu_bar_height(form);
  const SDL_Rect bounds{0, 0, std::min(form.client_width_px(), surface->w),
                        std::min(form.client_height_px() + menu_h, surface->h)};
  std::vector<SDL_Rect>& sent = changed_rects_;
  sent.clear();
  for (const Rect& a : areas) {
    SDL_Rect r{a.x, a.y + menu_h, a.w, a.h};
    if (!SDL_IntersectRect(&r, &bounds, &r)) continue;
    renderer_.render_bands(form, {r.x, r.y, r.w, r.h}, raster_, [&](const Raster& band) {
      for (int row = band.y; row < band.y + band.height; ++row) {
        const std::uint32_t* src = band.at(r.x, row);
        std::copy(src, src + r.w,
                  reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + row * surface->pitch) + r.x);
      }
    });
    sent.push_back(r);
  }
  if (!sent.empty()) send(shown->second, surface, sent);
}

void SdlBackend::set_topmost(Form& form, bool) {
  apply_topmost(form);
  // Its owned windows stay above it.
  for (Form* f : app().forms())
    if (f->owner == &form) apply_topmost(*f);
}

void SdlBackend::apply_topmost(Form& form) {
  SDL_Window* w = window_of(form);
  if (!w) return;
  const bool above = topmost_in_effect(form);
  SDL_SetWindowAlwaysOnTop(w, above ? SDL_TRUE : SDL_FALSE);
  if (above) x11::set_above(w, true);
}

void SdlBackend::text_input(bool on) {
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

void SdlBackend::text_input_area(Form& form, int x, int y, int w, int h) {
  SDL_Rect r{x, y + menu_bar_height(form), w, h};
  SDL_SetTextInputRect(&r);
}

bool SdlBackend::window_focused(const Form& form) {
  SDL_Window* w = window_of(form);
  return w && SDL_GetKeyboardFocus() == w;
}

std::string SdlBackend::clipboard_text() {
  std::string text;
  if (char* c = SDL_GetClipboardText()) {
    text = c;
    SDL_free(c);
  }
  return text;
}

void SdlBackend::set_clipboard_text(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void SdlBackend::set_pointer(Form&, const std::string& picture) {
  if (picture == pointer_) return;
  pointer_ = picture;
  if (picture.empty()) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    return;
  }
  auto it = cursors_.find(picture);
  if (it == cursors_.end()) {
    SDL_Cursor* cursor = nullptr;
    if (picture == kTextPointer) {
      cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    } else if (const Picture pic = find_picture(picture)) {
      if (SDL_Surface* s = surface_of(pic)) {
        cursor = SDL_CreateColorCursor(s, 0, 0);
        SDL_FreeSurface(s);
      }
    }
    it = cursors_.emplace(picture, cursor).first;
  }
  SDL_SetCursor(it->second ? it->second : SDL_GetDefaultCursor());
}

std::vector<Rect> SdlBackend::monitors() {
  std::vector<Rect> found;
  // RandR's list, elsewhere the displays SDL knows; as far as they lie on the screen (RandR keeps
  // a monitor split off a larger mode after the mode is changed, or one of any size it is given).
  if (!x11::monitors(found)) found = sdl_displays();
  found = monitors_on_screen(found, screen());
  return found.empty() ? Backend::monitors() : found;
}

FrameExtents SdlBackend::frame_of(const Window& shown) {
  FrameExtents frame;
  if (!x11::frame_extents(shown.window, frame)) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(shown.window, &top, &left, &bottom, &right) == 0) frame = {left, right, top, bottom};
  }
  return frame;
}

void SdlBackend::keep_on_screen(Window& shown, bool centre) {
  Form& form = *shown.form;
  if (shown.full_screen) {
    // Its place as a window, kept for the way back, is brought onto the screen as it is now.
    const Rect content{shown.x, shown.y, form.client_width_px(), form.client_height_px() + menu_bar_height(form)};
    const Rect area = work_area(monitor_at(content.x + content.w / 2, content.y + content.h / 2));
    const Rect placed = place_framed(content, shown.windowed_frame, area, false);
    take_place(shown, placed.x, placed.y);
    return;
  }
  const FrameExtents frame = frame_of(shown);
  int w = 0, h = 0;
  SDL_GetWindowSize(shown.window, &w, &h);
  // A window manager that does not yet know the frame puts the frame's corner where the content
  // was asked to go: the content's real place counts.
  Rect content{shown.x, shown.y, w, h};
  x11::content_place(shown.window, content.x, content.y);
  const Rect area = work_area(monitor_at(content.x + w / 2, content.y + h / 2));
  const Rect placed = place_framed(content, frame, area, centre);
  if (placed.x == content.x && placed.y == content.y) return;
  if (!x11::move_content(shown.window, placed.x, placed.y, frame))
    SDL_SetWindowPosition(shown.window, placed.x, placed.y);
  take_place(shown, placed.x, placed.y);
}

void SdlBackend::take_place(Window& shown, int x, int y) {
  shown.x = x;
  shown.y = y;
  // Where the game believes the window, until the display says where it went.
  const Form& form = *shown.form;
  const FrameMetrics fm = form.frame();
  shown.form->Left.init(px_to_twips(x - fm.left));
  shown.form->Top.init(px_to_twips(y + menu_bar_height(form) - fm.top));
}

void SdlBackend::screen_changed() {
  int w = 0, h = 0;
  if (watcher_->screen_size(w, h)) {
    screen_w_ = w;
    screen_h_ = h;
  }
  for (auto& [form, shown] : windows_) {
    if (!form->loaded() || !form->Visible.get()) continue;
    // A game in play pauses, as when the keyboard goes elsewhere: its field may have been off the
    // screen for a moment, and the pointer free of it.
    InputEvent ev;
    ev.kind = InputEvent::Kind::Deactivate;
    ev.form = shown.form;
    app().post(ev);
    keep_on_screen(shown, false);
    if (shown.full_screen) refit(shown);
  }
}

void SdlBackend::apply_grab(Form* form) {
  if (grabbed_ == form) return;
  if (SDL_Window* w = grabbed_ ? window_of(*grabbed_) : nullptr) SDL_SetWindowGrab(w, SDL_FALSE);
  grabbed_ = nullptr;
  SDL_Window* const w = form ? window_of(*form) : nullptr;
  // While a button is held SDL captures the pointer, so that a drag out of a window still reports
  // to it. A confined pointer cannot leave, and on X11 that capture costs a grab and a round trip
  // at every press, and at every release the whole confinement again (a grab, a raise of the
  // window, a touch grab, three round trips): off while confined.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, w ? "0" : "1");
  if (w) {
    // On X11 a grab pulls a pointer that is outside the window back in; a mouse rectangle alone
    // would not.
    SDL_SetWindowGrab(w, SDL_TRUE);
    grabbed_ = form;
    tracked_pointer_.moved();
  }
}

void SdlBackend::clip_cursor(int left, int top, int right, int bottom) {
  if (left <= 0 && top <= 0 && right >= screen_w_ && bottom >= screen_h_) {
    if (grabbed_) release_pending_ = true;
    return;
  }
  release_pending_ = false;
  // Confine to the shown window whose outer rectangle this is.
  Form* best = nullptr;
  for (const auto& [form, w] : windows_) {
    Form* f = w.form;
    if (!f->loaded() || !f->Visible.get()) continue;
    const int l = twips_to_px(f->Left.get());
    const int t = twips_to_px(f->Top.get());
    if (l == left && t == top) best = f;
  }
  if (best) apply_grab(best);
}

void SdlBackend::set_cursor_pos(int x, int y) {
  // Where the pointer lands (kept inside a confinement, or at the screen's edge) is reported with
  // the next input.
  to_real_screen(x, y);
  SDL_WarpMouseGlobal(x, y);
  tracked_pointer_.moved();
}

void SdlBackend::get_cursor_pos(int& x, int& y) {
  // Over one of our windows the reported motion tells where the pointer is; elsewhere, or until
  // a move of our own has been reported, the display is asked (a round trip).
  tracked_pointer_.position(x, y, [this](int& qx, int& qy) {
    screen_pointer(qx, qy);
    to_game_screen(qx, qy);
  });
}

int SdlBackend::message_box(Form* owner, const std::string& text, const std::string& title, unsigned flags) {
  // The pointer is free while the box waits for the player.
  Form* grabbed = grabbed_;
  apply_grab(nullptr);
  const int result = run_message_box(owner, text, title, flags);
  if (grabbed && grabbed->loaded()) apply_grab(grabbed);
  return result;
}

}  // namespace qorv
