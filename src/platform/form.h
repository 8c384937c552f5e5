// A window of the game: created on first reference, loaded and unloaded, shown and hidden,
// owning its controls in stacking order and its drawing surface.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/control.h"
#include "platform/prop.h"
#include "platform/value.h"

namespace qorv {

enum class BorderKind { None, FixedSingle, ToolWindow };

// Non-client frame in the game's own pixels (15 twips each); the same on every backend so that
// outer sizes are exact, and the same in twips at every display scale.
struct FrameMetrics {
  int left = 0, top = 0, right = 0, bottom = 0;
};
FrameMetrics frame_metrics(BorderKind border, bool has_menu);
inline constexpr int kMenuBarPx = 19;

class Form : public PropOwner {
 public:
  explicit Form(std::string name);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }

  // Loads the window if it is not loaded: creation values, then the Load handler. A window whose
  // Load handler is running counts as loaded.
  void Load();
  // Loads if needed and makes the window visible; the caller goes on at once.
  void Show();
  void Hide();
  // Closes the window: QueryUnload (may cancel), Unload, then the controls are discarded.
  // Closing a window that is not loaded does nothing.
  void Close(int unload_mode = 1);
  bool loaded() const { return loaded_; }

  Prop<std::string> Caption{this};
  Prop<std::string> Tag{this};
  Prop<bool> Enabled{this, true};
  Prop<bool> Visible{this, false};
  // Outer position and size on the screen, in twips, border included.
  Prop<float> Left{this}, Top{this}, Width{this}, Height{this};
  Prop<Color> BackColor{this, RGB(192, 192, 192)};
  bool KeyPreview = false;

  // Drawing on the window itself.
  Canvas canvas;
  Canvas* hDC() { return &canvas; }
  float ScaleWidth() const { return canvas.ScaleWidth(); }
  float ScaleHeight() const { return canvas.ScaleHeight(); }

  // Window look, fixed at creation by each window.
  BorderKind border = BorderKind::FixedSingle;
  bool centre_on_show = true;
  bool show_in_taskbar = true;
  bool has_close_box = true;
  bool topmost = false;  // kept up to date by SetWindowPos
  std::string icon = "icon";
  // None of the game's windows has a minimise or a maximise button; the window manager is told so.
  bool min_button = false;
  bool max_button = false;
  // A dialog to the window manager (kept with its owner, a dialog's frame) rather than a main window.
  bool dialog = false;
  // The window this one belongs to (the one it disables while open): it stays in front of its
  // owner, is minimised and restored with it, and a click on the disabled owner brings it forward.
  Form* owner = nullptr;

  int client_width_px() const;
  int client_height_px() const;
  FrameMetrics own_frame() const { return frame_metrics(border, !menus_.empty()); }
  // The frame in the screen's pixels.
  FrameMetrics frame() const;
  // The client area in twips: the window less its frame.
  float client_width_twips() const;
  float client_height_twips() const;

  // Handlers; each window overrides those it has.
  virtual void Form_Load() {}
  virtual void Form_QueryUnload(int& /*cancel*/, int /*unload_mode*/) {}
  virtual void Form_Unload(int& /*cancel*/) {}
  virtual void Form_MouseMove(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
  virtual void Form_KeyDown(int& /*keycode*/, int /*shift*/) {}
  // A key was let go; heard, like KeyDown, only by a window with keyboard preview.
  virtual void Form_KeyUp(int& /*keycode*/, int /*shift*/) {}
  // The window lost the keyboard to another program's window (Alt+Tab, a notification).
  virtual void Form_Deactivate() {}
  // A gamepad's left stick tilted across, from -1 (full left) to 1 (full right); its buttons
  // come as keys (platform/gamepad.h).
  virtual void Form_PadStick(double /*tilt*/) {}
  // A gamepad was pulled out; every loaded window hears of it.
  virtual void Form_PadLost() {}

  // For the platform, the renderer and the scenario runner.
  const std::vector<Control*>& controls() const { return controls_; }  // front first
  const std::vector<MenuItem*>& menus() const { return menus_; }
  const std::vector<Timer*>& timers() const { return timers_; }  // in stacking order
  Control* find_control(const std::string& name, int index) const;
  bool has_array(const std::string& name) const;
  const AccessorMap& variables() const { return vars_; }
  bool variable_outlives(const std::string& name) const { return outliving_.count(name) != 0; }
  AccessorMap window_properties();

  void property_changed(const void* which) override;
  // The whole window is to be drawn again: it was shown, exposed, resized, its menu opened ...
  bool dirty = true;
  // Something was drawn on the window or one of its picture boxes since the last paint.
  bool drawn_on = false;
  void control_changed(Control& c) {
    if (input_in_progress && !c.input_damage) {
      c.input_damage = true;
      input_changed_.push_back(&c);
    }
    if (c.damage_pending) return;
    c.damage_pending = true;
    changed_.push_back(&c);
  }
  bool needs_paint() const { return dirty || drawn_on || !changed_.empty(); }
  // What is to be drawn again at this paint, in client pixels (the whole client area when the
  // window is dirty), and forgets it: the places the changed controls left and took, and what
  // was drawn on the surfaces.
  Damage take_damage();
  // Input is being delivered: what changes now is the player's doing and is shown at once.
  static inline bool input_in_progress = false;
  // Whether input changed something not yet presented.
  bool has_input_damage() const { return input_dirty || !input_changed_.empty(); }
  // Set with `dirty` when input made the whole window to be drawn again (a menu opened).
  bool input_dirty = false;
  // What input changed, taken as take_damage() takes everything: the places of the controls
  // input changed, and of every other changed control that touches them (however far that
  // reaches), so that no control is shown at a new place while its old one still shows it.
  // Other changes stay for the next frame. All of it (take_damage) when the whole window or its
  // drawing surfaces are to be drawn again.
  Damage take_input_damage();
  // When this window last went to the screen (App::paint), and when its next frame may.
  std::int64_t last_present_ns = INT64_MIN / 2;
  std::int64_t next_frame_ns = INT64_MIN / 2;
  Control* focus = nullptr;    // the control with the keyboard focus
  Control* capture = nullptr;  // the control that took the last button press
  int open_menu = -1;          // menu-bar title whose menu is dropped down
  int menu_hot = -1;           // its item under the pointer or reached by the arrow keys, shown lit

 protected:
  // Sets every control to its creation values; runs at each load, before Form_Load.
  virtual void create_controls() = 0;
  // Registers a control under its name (and index within a control array). Registration order
  // is the stacking order, front first.
  void reg(Control& c, const std::string& name, int index = -1);
  // Registers every member of a control array, index 0 first, at this place in the stacking.
  template <typename T, std::size_t N>
  void reg(ControlArray<T, N>& array, const std::string& name) {
    for (int i = 0; i < array.size(); ++i) reg(array(i), name, i);
  }
  // Registers a variable; one that outlives the window stays readable while it is unloaded.
  void var(const std::string& name, Accessor a, bool outlives = false);
  // Outer size from the client size, for the window's border and menu.
  void set_client_size(float width_twips, float height_twips);

 private:
  std::string name_;
  bool loaded_ = false;
  bool shown_once_ = false;
  std::vector<Control*> controls_;
  std::vector<MenuItem*> menus_;
  std::vector<Timer*> timers_;
  std::vector<Control*> changed_;        // since the last paint, each once
  std::vector<Control*> input_changed_;  // of those, the ones input changed
  // Input's changes are taken (with the others, or on their own).
  void forget_input_damage();
  std::map<std::string, Control*> by_name_;
  AccessorMap vars_;
  std::map<std::string, bool> outliving_;
};

}  // namespace qorv
