// The SDL2 backend: one real window per shown window, drawn by the shared renderer onto the
// window's surface (no GPU needed), input from SDL, message boxes, pointer confinement.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/full_screen.h"
#include "platform/pointer_tracker.h"
#include "platform/render.h"
#include "platform/sdl/display_watcher.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/x11_window.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_Cursor;

namespace qorv {

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;

  // Until told otherwise, the program's folder is the one the executable is in, and the settings file is
  // kept there too; the program decides both at start (app/main.cpp).
  void set_program_folder(std::string folder) { folder_ = std::move(folder); }
  void set_settings_folder(std::string folder) { settings_folder_ = std::move(folder); }

  std::int64_t now_ns() override;
  void wait_for_input(std::int64_t deadline_ns) override;
  void pump() override;
  void sleep_until(std::int64_t deadline_ns) override;
  bool sleep_until_input(std::int64_t deadline_ns) override;
  void going_idle() override;
  void play_sound(Sound sound) override;
  void pass_started() override { in_tick_ = true; }
  void tick_ended() override { in_tick_ = false; }

  void show_window(Form& form) override;
  void hide_window(Form& form) override;
  void destroy_window(Form& form) override;
  void window_changed(Form& form) override;
  void bring_forward(Form& form) override;
  void present(Form& form) override;
  void present_areas(Form& form, const std::vector<Rect>& areas) override;
  bool window_focused(const Form& form) override;
  std::int64_t frame_interval_ns() override { return frame_interval_ns_; }
  // The passes the screen shows one frame for run together, one wake-up a frame: four at 60 Hz,
  // two at 120 Hz, one on a display faster than the passes.
  int passes_per_wake() const override;
  void set_topmost(Form& form, bool topmost) override;
  void set_full_screen(Form& form, bool on) override;
  bool full_screen(const Form& form) override { return full_screen_wanted_.count(&form) != 0; }
  void text_input(bool on) override;
  void text_input_area(Form& form, int x, int y, int w, int h) override;
  std::string clipboard_text() override;
  void set_clipboard_text(const std::string& text) override;
  void set_pointer(Form& form, const std::string& picture) override;

  void clip_cursor(int left, int top, int right, int bottom) override;
  void set_cursor_pos(int x, int y) override;
  void get_cursor_pos(int& x, int& y) override;
  int message_box(Form* owner, const std::string& text, const std::string& title, unsigned flags) override;
  std::vector<Rect> monitors() override;
  int screen_width_px() override { return screen_w_; }
  int screen_height_px() override { return screen_h_; }
  std::string program_folder() override { return folder_; }
  std::string settings_folder() override { return settings_folder_; }

 private:
  void handle(const SDL_Event& e);
  void window_event(const SDL_WindowEvent& e);
  void mouse_button(const SDL_MouseButtonEvent& e);
  void text_event(const SDL_Event& e);  // typed text and compositions in progress
  Form* form_of(std::uint32_t window_id) const;
  // The window a key is for: SDL's word, or where SDL knows none, the one the display gave it to.
  Form* keyed_form(std::uint32_t window_id);
  std::uint32_t last_keyboard_window_ = 0;  // the window SDL last said took the keyboard
  SDL_Window* window_of(const Form& form) const;
  void apply_grab(Form* form);
  void give_back_focus(const Form& form);
  void apply_topmost(Form& form);
  // Where the window's content (menu bar included) stands on the screen, from the window's outer
  // position.
  static void content_origin(const Form& form, int& x, int& y);
  // A motion reported over `form`'s window, at (x, y) in the window as the game sees it.
  void track_motion(Form& form, int x, int y);

  std::int64_t start_ticks_ = 0;
  std::int64_t frame_interval_ns_ = 1'000'000'000 / 60;
  int screen_w_ = 1024, screen_h_ = 768;
  std::string folder_ = ".";
  std::string settings_folder_ = ".";
  Renderer renderer_;
  // A band of a window's content at a time: drawn, compared with the surface and copied there.
  Raster raster_;
  // Each game window that has a window on the display: that window, where its content was last
  // placed or seen to stand (screen pixels), the surface last drawn on it, and whether all of it
  // must be sent again (new, resized or uncovered) instead of only what changed.
  struct Window {
    Form* form = nullptr;
    SDL_Window* window = nullptr;
    int x = 0, y = 0;
    SDL_Surface* surface = nullptr;
    bool full = true;
    // The game's own surface for a window SDL cannot give one (an X screen of 30-bit deep colour,
    // whose pixel layout SDL does not know): drawn like SDL's and sent converted.
    SDL_Surface* own = nullptr;
    // What the window manager was told of where the window stands: the window it belongs to and
    // whether a taskbar lists it (valid while `told`; a hidden window is forgotten).
    bool told = false;
    SDL_Window* told_owner = nullptr;
    bool told_listed = true;
    bool told_once = false;  // shown on the display before
    // Over the whole of its monitor (sdl_full_screen.cpp): where its content stands there and at
    // what scale. The game's view of the window (its place in twips, the pointer in the window's
    // pixels at the display's scale) stays that of the window it left.
    bool full_screen = false;
    FieldFit fit;
    FrameExtents windowed_frame;  // the frame the window had before it covered the monitor
    // Just back in its window: moves the display reports from the full-screen place are not the
    // player's, and are let pass only once the window stands where it was.
    int restoring = 0;
  };
  // The surface `shown` is drawn on, SDL's or the game's own; nullptr when there is none.
  SDL_Surface* window_surface(Window& shown);
  // Sends changed rectangles of the window's surface to the display.
  void send(Window& shown, SDL_Surface* surface, const std::vector<SDL_Rect>& rects);
  // A window belongs to its owner only while the owner is on the screen; otherwise (the board
  // while the menu is hidden) it stands on its own and a taskbar lists it, so that the game is
  // never left without a taskbar entry. Tells the window manager what changed.
  void tell_standing(Window& shown);
  void tell_standings();
  std::map<const Form*, Window> windows_;
  // The windows the game wants over their monitors, shown or not yet.
  std::set<const Form*> full_screen_wanted_;
  void apply_full_screen(Window& shown, bool on);
  static void put_back(Window& shown);
  // A pointer at (x, y) on the screen off the field (over the black around it) is put back on
  // its nearest pixel. (SDL's mouse rectangle would report the pointer inside while it stands
  // outside: a barrier holds a mouse, but a tablet or a program moving the pointer passes it.)
  void keep_on_field(const Window& shown, int& x, int& y);
  // A window over a monitor that may have changed: the field is fitted to the monitor as it is
  // now, and all of it drawn again.
  void refit(Window& shown);
  // Whether the display is still taking the window to its monitor, or back to its place.
  static bool in_transit(const Window& shown);
  // Where the pointer is on the screen, asked of the display.
  static void screen_pointer(int& x, int& y);
  // A pointer reported at (x, y) in a window over its monitor, or on its way back, as the game's
  // window sees it; `hold` keeps it on the field while the game confines it.
  void pointer_in_window(Window& shown, int& x, int& y, bool hold);
  // The full-screen window shown now, if any: the pointer's screen pixels are mapped through it.
  Window* full_screen_window();
  // The content's top-left corner within a full-screen window.
  static void content_offset(const Window& shown, int& x, int& y);
  // A point of a full-screen window (its pixels) as the game's window sees it, and back.
  static void to_game_window(const Window& shown, int& x, int& y);
  void to_game_screen(int& x, int& y);
  void to_real_screen(int& x, int& y);
  void present_full_screen(Window& shown, SDL_Surface* surface, const std::vector<Rect>* areas);
  bool convert_whole_frame(Form& form, SDL_Surface* surface, int x, int y);
  static constexpr std::size_t kMaxRects = 16;
  std::vector<SDL_Rect> changed_rects_;
  Form* grabbed_ = nullptr;       // window the pointer is confined to
  bool release_pending_ = false;  // a release waits until the game stops confining each pass
  PointerTracker tracked_pointer_;
  void take_events(DisplayWatcher::Connection connection);
  // Waits on the display connection for up to `left_ns` (-1: no limit) and takes what came;
  // Unavailable where there is no connection to wait on, and nothing was done.
  DisplayWatcher::Wait watch_display(std::int64_t left_ns);
  // Made once SDL has put its signal handlers in place.
  std::unique_ptr<DisplayWatcher> watcher_;
  bool in_tick_ = false;
  // The screen changed size: a game in play pauses, as when the keyboard goes to another program,
  // and every window comes back wholly onto the screen.
  void screen_changed();
  // Keeps a shown window wholly inside the work area of its monitor, with the frame the window
  // manager really put around it; `centre`: centred there (a window centred when first shown).
  // A window over its monitor keeps its place for the way back so.
  void keep_on_screen(Window& shown, bool centre);
  // The frame the window manager put around the window.
  static FrameExtents frame_of(const Window& shown);
  // The content's place on the screen, as the game and the backend believe it from now on.
  static void take_place(Window& shown, int x, int y);
  // The audio thread: started once the first window is up and the program first sits idle (or
  // by the first effect), never before, so that it cannot delay the first window.
  std::unique_ptr<SdlAudio> audio_;
  void start_audio();
  std::string pointer_;  // picture of the pointer now shown, empty for the arrow
  std::map<std::string, SDL_Cursor*> cursors_;
  SdlGamepads gamepads_;
  // The game window that has the keyboard, where a pad's buttons and stick go; nullptr if none.
  Form* focused_form() const;
};

}  // namespace qorv
