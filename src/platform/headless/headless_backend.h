// The headless backend: the same windows on a virtual 1024 x 768 screen, a virtual clock that
// moves only when the program waits, recorded system calls and message boxes answered from a
// queue. Scenario scripts and unit tests run the game on it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/render.h"
#include "platform/twips.h"

namespace qorv {

class HeadlessBackend : public Backend {
 public:
  // What a driver (the scenario runner) wants to know while the game runs.
  struct Hooks {
    virtual ~Hooks() = default;
    // The game sleeps until `deadline` (pass pacing); the clock is still before it.
    virtual void before_sleep(std::int64_t /*deadline_ns*/) {}
    virtual void pass_started() {}
    virtual void tick_ended() {}
  };

  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;

  HeadlessBackend();
  ~HeadlessBackend() override;

  void set_hooks(Hooks* hooks) { hooks_ = hooks; }
  void set_program_folder(std::string folder) { folder_ = std::move(folder); }
  // Where the settings file is kept; until set, the program's folder.
  void set_settings_folder(std::string folder) { settings_folder_ = std::move(folder); }
  void set_now(std::int64_t ns) { now_ = ns; }

  std::int64_t now_ns() override { return now_; }
  void wait_for_input(std::int64_t deadline_ns) override;
  void pump() override {}
  void sleep_until(std::int64_t deadline_ns) override;
  void pass_started() override;
  void tick_ended() override;

  void show_window(Form& form) override;
  void hide_window(Form& form) override;
  void destroy_window(Form& form) override;
  // The virtual screen reads caption, place and size from the window itself whenever it looks.
  void window_changed(Form&) override {}
  // A shown window comes to the front of the others (the keyboard follows, see window_focused).
  void bring_forward(Form& form) override;
  void present(Form& form) override;
  void present_areas(Form& form, const std::vector<Rect>& areas) override;
  std::int64_t frame_interval_ns() override { return 0; }
  void set_topmost(Form& form, bool topmost) override;
  // Full screen draws the window at its fit over its monitor; the game's view of it (place, size,
  // pointer) is the window's, as on a real display.
  void set_full_screen(Form& form, bool on) override;
  bool full_screen(const Form& form) override { return full_screen_.count(&form) != 0; }
  // The scale the window is drawn at: its own while over a whole monitor, else the display's.
  double window_scale(const Form& form);
  void text_input(bool) override {}
  // The front-most shown window (topmost ones first) has the keyboard.
  bool window_focused(const Form& form) override;
  std::string clipboard_text() override { return clipboard_; }
  void set_clipboard_text(const std::string& text) override { clipboard_ = text; }

  void clip_cursor(int left, int top, int right, int bottom) override;
  void set_cursor_pos(int x, int y) override;
  void get_cursor_pos(int& x, int& y) override;
  int message_box(Form* owner, const std::string& text, const std::string& title, unsigned flags) override;
  // The virtual screen is 1024 x 768 of the game's own pixels, finer at a display scale: the same
  // screen in twips at every scale.
  int screen_width_px() override { return scaled_px(kScreenWidth); }
  int screen_height_px() override { return scaled_px(kScreenHeight); }
  std::vector<Rect> monitors() override { return monitors_.empty() ? Backend::monitors() : monitors_; }
  // Splits the virtual screen into monitors (none: one for the whole screen).
  void set_monitors(std::vector<Rect> monitors) { monitors_ = std::move(monitors); }
  // The effects the game played, recorded in order for the scenarios to look at.
  void play_sound(Sound sound) override { sounds_.emplace_back(sound_name(sound)); }
  std::string program_folder() override { return folder_; }
  std::string settings_folder() override { return settings_folder_.empty() ? folder_ : settings_folder_; }

  // Scenario helpers.
  void queue_answer(int result) { answers_.push_back(result); }
  std::function<void(const std::string&)> on_message_box_line;  // "msgbox ..." lines
  std::vector<std::string> take_calls();
  // The names of the effects played since the last look, in order.
  std::vector<std::string> take_sounds();
  // A window as a shot shows it, frame included.
  void render(const Form& form, Raster& out) { renderer_.render(form, out); }
  // A PNG file's pixels, opaque 0xAARRGGBB; false when it cannot be read.
  static bool read_png(const std::string& file, Raster& out);
  int cursor_x() const { return cursor_x_; }
  int cursor_y() const { return cursor_y_; }
  // Moves the pointer to a screen point, kept inside the confinement; returns where it went.
  void move_pointer(int& x, int& y);
  // The shown window under a screen point, front-most first; nullptr over the desktop.
  Form* window_at(int x, int y) const;
  // Screen pixel of a window's client point given in twips.
  static void client_to_screen(const Form& form, float x_twips, float y_twips, int& sx, int& sy);
  bool write_png(const Form& form, const std::string& file);
  // The last message box, drawn as the SDL backend shows it; false when none came up yet.
  bool render_last_box(Raster& out);
  bool write_last_box_png(const std::string& file);

  // With the check on, every present draws into a screen kept for the window, only the changed
  // rectangles when only they changed, as a real window is drawn; the kept screen is then
  // compared with the whole window drawn afresh. A pixel that differs is a change that did not
  // ask for its place to be drawn again.
  void check_damage(bool on) { check_damage_ = on; }
  struct DamageCheck {
    long long presents = 0;       // presents checked
    long long part_presents = 0;  // of them, those that drew only what changed
    long long faults = 0;         // presents after which the kept screen differed
    std::string first_fault;      // window, pixel and colours of the first difference
  };
  const DamageCheck& damage_check() const { return damage_check_; }

 private:
  Hooks* hooks_ = nullptr;
  std::int64_t now_ = 0;
  std::string folder_ = ".";
  std::string settings_folder_;
  // The scale is chosen before the backend is made.
  int cursor_x_ = scaled_px(kScreenWidth) / 2, cursor_y_ = scaled_px(kScreenHeight) / 2;
  int clip_l_ = 0, clip_t_ = 0, clip_r_ = scaled_px(kScreenWidth), clip_b_ = scaled_px(kScreenHeight);
  std::vector<Rect> monitors_;
  std::vector<std::string> calls_;
  std::vector<std::string> sounds_;
  std::deque<int> answers_;
  struct Box {
    Form* owner;
    std::string text, title;
    unsigned flags;
  };
  std::optional<Box> last_box_;
  static bool write_raster_png(Raster& r, const std::string& file);
  std::vector<Form*> stack_;  // shown windows, front first
  std::string clipboard_;
  Renderer renderer_;
  bool check_damage_ = false;
  DamageCheck damage_check_;
  std::map<const Form*, Raster> screens_;
  std::set<const Form*> full_screen_;
  Raster fresh_;
  Raster band_;
  void draw_on_screen(const Form& form, Rect part);
  void compare_screen(const Form& form);
};

}  // namespace qorv
