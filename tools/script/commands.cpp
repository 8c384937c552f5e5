// The scenario language's commands, one function each, found by name in one table.
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>

#include "platform/control.h"
#include "platform/form.h"
#include "platform/twips.h"
#include "platform/utf8.h"
#include "platform/window_input.h"
#include "script/own_pixels.h"
#include "script/runner.h"

namespace qorv::script {

namespace {

const std::map<std::string, int> kButtons = {{"left", kLeftButton}, {"right", kRightButton}};

}  // namespace

void Runner::execute(const Line& line) {
  current_line_ = line.number;
  using Command = void (Runner::*)(const Line&);
  static const std::map<std::string_view, Command> kCommands = {
      {"start", &Runner::on_start},   {"move", &Runner::on_move},
      {"down", &Runner::on_button},   {"up", &Runner::on_button},
      {"click", &Runner::on_click},   {"rclick", &Runner::on_click},
      {"dclick", &Runner::on_click},  {"key", &Runner::on_key},
      {"press", &Runner::on_key},     {"menu", &Runner::menu},
      {"type", &Runner::on_type},     {"compose", &Runner::on_compose},
      {"close", &Runner::on_close},   {"deactivate", &Runner::on_deactivate},
      {"answer", &Runner::on_answer}, {"monitors", &Runner::on_monitors},
      {"passes", &Runner::on_passes}, {"wait", &Runner::on_wait},
      {"set", &Runner::on_set},       {"get", &Runner::on_get},
      {"expect", &Runner::on_expect}, {"expect-px", &Runner::on_expect_px},
      {"dump", &Runner::on_dump},     {"match", &Runner::match},
      {"calls", &Runner::on_calls},   {"pixel", &Runner::on_pixel},
      {"shot", &Runner::on_shot},     {"keydown", &Runner::on_key},
      {"keyup", &Runner::on_key},     {"pad", &Runner::pad},
  };
  const auto found = kCommands.find(line.tokens[0]);
  if (found == kCommands.end())
    fail(kScriptError, std::to_string(line.number) + ": unknown command: " + line.tokens[0]);
  (this->*found->second)(line);
}

// start: the program starts, as qorv2000 does.
void Runner::on_start(const Line& line) {
  need_args(line, 0, 0);
  if (start) start();
}

// move TARGET [X Y]: the pointer moves there; the window under it hears of it.
void Runner::on_move(const Line& line) {
  const auto& tok = line.tokens;
  if (tok.size() != 2 && tok.size() != 4) need_args(line, 1, 1);
  move_to(resolve(tok[1], line.number), line, 2);
}

// down|up left|right: a button at the pointer.
void Runner::on_button(const Line& line) {
  const std::string& cmd = line.tokens[0];
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  need_args(line, 1, 1);
  auto b = kButtons.find(tok[1]);
  if (b == kButtons.end()) fail(kScriptError, where + "a button is left or right: " + tok[1]);
  button(cmd == "down", b->second);
}

// click|rclick|dclick TARGET [X Y]: a move, then a press and release (twice for dclick); a
// menu item is chosen from its menu.
void Runner::on_click(const Line& line) {
  const std::string& cmd = line.tokens[0];
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  if (tok.size() != 2 && tok.size() != 4) need_args(line, 1, 1);
  const Target t = resolve(tok[1], line.number);
  if (t.control && t.control->kind() == Control::Kind::Menu && t.property.empty()) {
    if (cmd == "rclick") fail(kScriptError, where + "menu items take a left click");
    InputEvent ev;
    ev.kind = InputEvent::Kind::MenuPick;
    ev.form = t.form;
    ev.target = t.control;
    if (t.form->loaded() && t.form->Visible.get()) post(ev);
    return;
  }
  move_to(t, line, 2);
  const int which = cmd == "rclick" ? kRightButton : kLeftButton;
  button(true, which);
  button(false, which);
  if (cmd == "dclick") {
    button(true, which, 2);
    button(false, which);
  }
}

// key|press|keydown|keyup WINDOW CODE [SHIFT]: a key for the window (press: as the desktop
// delivers it, the window's menus first). `key` is a whole press, the key let go at once;
// `keydown` and `keyup` hold it in between.
void Runner::on_key(const Line& line) {
  const std::string& cmd = line.tokens[0];
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  need_args(line, 2, 3);
  const Target t = window_arg(line);
  const std::optional<int> code = parse_key(tok[2]);
  if (!code) fail(kScriptError, where + "not a key code: " + tok[2]);
  const std::optional<int> shift = tok.size() > 3 ? parse_shift(tok[3]) : std::optional<int>(0);
  if (!shift) fail(kScriptError, where + "not a shift state: " + tok[3]);
  if (cmd == "press") {
    // As the desktop delivers a key: the window's menus see it first.
    key_input(*t.form, *code, *shift);
    if (!in_pass_) app().deliver_input();
    return;
  }
  InputEvent ev;
  ev.form = t.form;
  ev.keycode = *code;
  ev.shift = *shift;
  if (cmd != "keyup") {
    ev.kind = InputEvent::Kind::KeyDown;
    post(ev);
  }
  if (cmd != "keydown") {
    ev.kind = InputEvent::Kind::KeyUp;
    post(ev);
  }
}

// type WINDOW TEXT: the text typed into the control with the focus, a character at a time.
void Runner::on_type(const Line& line) {
  const auto& tok = line.tokens;
  need_args(line, 2, 2);
  const Target t = window_arg(line);
  for (std::size_t i = 0; i < tok[2].size();) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Text;
    ev.form = t.form;
    const std::size_t n = utf8::char_size(tok[2], i);
    ev.text = tok[2].substr(i, n);
    i += n;
    post(ev);
  }
}

// compose WINDOW TEXT [CARET]: an input method's composition, not yet committed.
void Runner::on_compose(const Line& line) {
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  need_args(line, 2, 3);
  const Target t = window_arg(line);
  InputEvent ev;
  ev.kind = InputEvent::Kind::Editing;
  ev.form = t.form;
  ev.text = tok[2];
  ev.cursor = static_cast<int>(utf8::length(tok[2]));
  if (tok.size() > 3) {
    auto cursor = parse_integer(tok[3]);
    if (!cursor || *cursor < 0 || *cursor > static_cast<long long>(utf8::length(tok[2])))
      fail(kScriptError, where + "not a place in the composition: " + tok[3]);
    ev.cursor = static_cast<int>(*cursor);
  }
  post(ev);
}

// close WINDOW: its close button.
void Runner::on_close(const Line& line) {
  need_args(line, 1, 1);
  const Target t = window_arg(line);
  InputEvent ev;
  ev.kind = InputEvent::Kind::Close;
  ev.form = t.form;
  post(ev);
}

// deactivate WINDOW: another program's window takes the keyboard from it.
void Runner::on_deactivate(const Line& line) {
  // Another program's window takes the keyboard from WINDOW.
  need_args(line, 1, 1);
  InputEvent ev;
  ev.kind = InputEvent::Kind::Deactivate;
  ev.form = window_arg(line).form;
  post(ev);
}

// answer CODE: the result of a coming message box: OK 1, Cancel 2, Retry 4, Yes 6, No 7.
void Runner::on_answer(const Line& line) {
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  need_args(line, 1, 1);
  auto code = parse_integer(tok[1]);
  if (!code || (*code != 1 && *code != 2 && *code != 4 && *code != 6 && *code != 7))
    fail(kScriptError, where + "an answer is 1, 2, 4, 6 or 7: " + tok[1]);
  backend_.queue_answer(static_cast<int>(*code));
  ++answers_queued_;
}

// monitors WxH+X+Y ...: the virtual screen split into monitors.
void Runner::on_monitors(const Line& line) {
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  // monitors WxH+X+Y ...: the virtual screen split into monitors (blanks or commas between them),
  // in the game's own pixels like the screen itself.
  if (tok.size() < 2) need_args(line, 1, 1);
  std::vector<Rect> monitors;
  for (std::size_t i = 1; i < tok.size(); ++i) {
    for (std::size_t at = 0; at <= tok[i].size();) {
      const std::size_t comma = std::min(tok[i].find(',', at), tok[i].size());
      const std::string geometry = tok[i].substr(at, comma - at);
      Rect m;
      char end = 0;
      if (std::sscanf(geometry.c_str(), "%dx%d+%d+%d%c", &m.w, &m.h, &m.x, &m.y, &end) != 4 || m.empty())
        fail(kScriptError, where + "not a monitor (WxH+X+Y): " + geometry);
      monitors.push_back({scaled_px(m.x), scaled_px(m.y), scaled_px(m.w), scaled_px(m.h)});
      at = comma + 1;
    }
  }
  backend_.set_monitors(std::move(monitors));
}

// passes N: the game runs N more passes.
void Runner::on_passes(const Line& line) {
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  need_args(line, 1, 1);
  auto n = parse_integer(tok[1]);
  if (!n || *n < 0) fail(kScriptError, where + "not a number of passes: " + tok[1]);
  wait_ = Wait::Passes;
  wait_pass_ = passes_started_ + *n + (in_pass_ ? 0 : 1);
  if (*n == 0 && in_pass_) wait_ = Wait::None;
}

// wait MS: the virtual clock goes on.
void Runner::on_wait(const Line& line) {
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  need_args(line, 1, 1);
  auto ms = parse_integer(tok[1]);
  if (!ms || *ms < 0 || *ms > 86'400'000) fail(kScriptError, where + "not a number of milliseconds: " + tok[1]);
  wait_ = Wait::Time;
  wait_until_ns_ = backend_.now_ns() + *ms * 1'000'000;
}

// set NAME VALUE, as game code would.
void Runner::on_set(const Line& line) {
  const auto& tok = line.tokens;
  need_args(line, 2, 2);
  write(resolve(tok[1], line.number), tok[1], tok[2]);
}

// get NAME: prints NAME=VALUE.
void Runner::on_get(const Line& line) {
  const auto& tok = line.tokens;
  need_args(line, 1, 1);
  out_ << tok[1] << '=' << read(resolve(tok[1], line.number), tok[1]) << '\n';
}

// expect NAME VALUE: the printed form of NAME, compared.
void Runner::on_expect(const Line& line) {
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  need_args(line, 2, 2);
  const std::string got = read(resolve(tok[1], line.number), tok[1]);
  if (got != tok[2]) fail(kExpectFailed, where + "expected " + tok[1] + "=" + tok[2] + ", got " + got);
}

// expect-px NAME N, compared in the game's own pixels.
void Runner::on_expect_px(const Line& line) {
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  // expect-px NAME N: a value that counts the screen's pixels (the pointer's column the game
  // keeps), given and compared in the game's own pixels at every display scale.
  need_args(line, 2, 2);
  const std::string got = read(resolve(tok[1], line.number), tok[1]);
  const auto v = parse_integer(got);
  const std::string own = v ? std::to_string(own_screen_px(static_cast<int>(*v))) : got;
  if (own != tok[2]) fail(kExpectFailed, where + "expected " + tok[1] + "=" + tok[2] + " (own pixels), got " + own);
}

// dump WINDOW: every name of the window with its value.
void Runner::on_dump(const Line& line) {
  need_args(line, 1, 1);
  const Target t = window_arg(line);
  dump(*t.form);
}

// calls: the system calls recorded since the last calls.
void Runner::on_calls(const Line& line) {
  need_args(line, 0, 0);
  for (const std::string& c : backend_.take_calls()) out_ << in_own_px(c) << '\n';
}

// pixel WINDOW X Y: the colour of the window's drawing there.
void Runner::on_pixel(const Line& line) {
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  need_args(line, 3, 3);
  const Target t = window_arg(line);
  auto x = parse_integer(tok[2]), y = parse_integer(tok[3]);
  if (!x || !y) fail(kScriptError, where + "not a pixel position");
  // The game's own pixel: at a display scale, the screen pixel at its middle.
  auto at = [](long long v) { return pixel_at(own_px_to_twips(static_cast<int>(v)) + kTwipsPerPixel / 2); };
  const std::uint32_t p = t.form->canvas.pixel(at(*x), at(*y));
  out_ << tok[1] << '(' << *x << ',' << *y << ")=" << ((p >> 16) & 0xFF) << ' ' << ((p >> 8) & 0xFF) << ' '
       << (p & 0xFF) << '\n';
}

// shot WINDOW FILE, or shot MsgBox FILE for the last message box: a PNG as a player sees it.
void Runner::on_shot(const Line& line) {
  const std::string where = std::to_string(line.number) + ": ";
  const auto& tok = line.tokens;
  if (tok.size() == 3 && tok[1] == "MsgBox") {
    if (!backend_.write_last_box_png(tok[2])) fail(kScriptError, where + "no message box came up yet");
    return;
  }
  need_args(line, 2, 2);
  const Target t = window_arg(line);
  if (!t.form->loaded()) fail(kScriptError, where + tok[1] + " is not loaded");
  if (!backend_.write_png(*t.form, tok[2])) fail(kScriptError, where + "cannot write " + tok[2]);
}

}  // namespace qorv::script
