// The scenario runner: executes a script against the game on the headless backend. It drives
// the virtual clock and, while the game tick runs, continues the script from inside the tick's
// pass hooks, so a script can stop the game between any two passes without threads.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/headless/headless_backend.h"
#include "script/parser.h"

namespace qorv {
class Form;
class Control;
}  // namespace qorv

namespace qorv::script {

class Runner : public HeadlessBackend::Hooks {
 public:
  // Exit statuses of a run.
  static constexpr int kOk = 0;
  static constexpr int kExpectFailed = 1;
  static constexpr int kScriptError = 2;

  Runner(HeadlessBackend& backend, std::ostream& out, std::ostream& err);

  // Runs the whole script and returns the exit status.
  int run(const std::string& script_text);

  // Called before the game is started by the "start" command (the runner's owner decides what
  // starting the program means; by default the game's own start).
  std::function<void()> start;
  // Called after every command (the damage check paints there, as the idle game would).
  std::function<void()> after_command;

  // Where `match` finds its pictures (a relative name is taken from here), and whether it writes
  // them from the window instead of comparing.
  std::string shots_folder = ".";
  bool update_shots = false;

  void before_sleep(std::int64_t deadline_ns) override;
  void pass_started() override;
  void tick_ended() override;

 private:
  struct Stop {};  // unwinds the game when the script has ended
  struct Target {
    Form* form = nullptr;
    Control* control = nullptr;
    std::string property;  // empty: the window or control itself
    bool is_variable = false;
    bool is_screen = false;
  };
  enum class Wait { None, Time, Passes };

  void execute(const Line& line);
  void continue_in_pass();
  void drive();
  [[noreturn]] void fail(int status, const std::string& message);
  void need_args(const Line& line, std::size_t min, std::size_t max);
  Target resolve(const std::string& name, int line);
  // The command's first argument, which names a window.
  Target window_arg(const Line& line);
  std::string read(const Target& t, const std::string& name);
  void write(const Target& t, const std::string& name, const std::string& value);
  void dump(Form& form);
  void match(const Line& line);
  void post(InputEvent ev);
  void move_to(const Target& t, const Line& line, std::size_t first_coord);
  void button(bool down, int which, int clicks = 1);
  // A player's left click at a pixel of a window's content (menu bar included), through the
  // window system's input rules: the menu bar's hit testing, windows waiting for others.
  void content_click(Form& form, Rect at);
  void menu(const Line& line);
  // The commands (tools/script/commands.cpp), each given its line.
  void on_start(const Line& line);
  void on_move(const Line& line);
  void on_button(const Line& line);
  void on_click(const Line& line);
  void on_key(const Line& line);
  void on_type(const Line& line);
  void on_compose(const Line& line);
  void on_close(const Line& line);
  void on_deactivate(const Line& line);
  void on_answer(const Line& line);
  void on_monitors(const Line& line);
  void on_passes(const Line& line);
  void on_wait(const Line& line);
  void on_set(const Line& line);
  void on_get(const Line& line);
  void on_expect(const Line& line);
  void on_expect_px(const Line& line);
  void on_dump(const Line& line);
  void on_calls(const Line& line);
  void on_pixel(const Line& line);
  void on_shot(const Line& line);
  void pad(const Line& line);
  float number(const std::string& text, int line);

  HeadlessBackend& backend_;
  std::ostream& out_;
  std::ostream& err_;
  std::vector<Line> lines_;
  std::size_t pc_ = 0;
  int current_line_ = 0;
  int answers_queued_ = 0;  // answers waiting for their message boxes
  int status_ = kOk;
  Wait wait_ = Wait::None;
  std::int64_t wait_until_ns_ = 0;
  std::int64_t wait_pass_ = 0;
  std::int64_t passes_started_ = 0;
  bool in_pass_ = false;  // the game is stopped between passes, inside the tick
  // Where the last pointer move went: window, client point in twips, screen pixel.
  Form* pointer_form_ = nullptr;
  float pointer_x_ = 0, pointer_y_ = 0;
  int pointer_sx_ = -1, pointer_sy_ = -1;
};

}  // namespace qorv::script
