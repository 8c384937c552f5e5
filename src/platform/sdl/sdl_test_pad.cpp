// The test pad: a virtual game controller pressed through a FIFO.
#include "platform/sdl/sdl_test_pad.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qorv {

namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    out.emplace_back(line.substr(start, end - start));
    at = end;
  }
  return out;
}

void say(const std::string& what) { std::fprintf(stderr, "qorv2000: test pad: %s\n", what.c_str()); }

}  // namespace

std::optional<TestPadCommand> parse_test_pad_command(std::string_view line) {
  const std::vector<std::string> w = words(line);
  if (w.size() == 1 && w[0] == "unplug") return TestPadCommand{TestPadCommand::Kind::Unplug, 0, 0};
  if (w.size() != 3) return std::nullopt;
  if (w[0] == "button") {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(w[1].c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID || (w[2] != "down" && w[2] != "up")) return std::nullopt;
    return TestPadCommand{TestPadCommand::Kind::Button, button, w[2] == "down" ? 1 : 0};
  }
  if (w[0] == "axis") {
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(w[1].c_str());
    int value = 0;
    const char* end = w[2].data() + w[2].size();
    const auto [ptr, error] = std::from_chars(w[2].data(), end, value);
    if (axis == SDL_CONTROLLER_AXIS_INVALID || error != std::errc{} || ptr != end || value < -32768 || value > 32767)
      return std::nullopt;
    return TestPadCommand{TestPadCommand::Kind::Axis, axis, value};
  }
  return std::nullopt;
}

std::unique_ptr<TestPad> TestPad::from_environment() {
  const char* path = std::getenv("QORV2000_TEST_PAD");
  if (!path || !*path) return nullptr;
  // Opened for reading and writing: the open does not wait for a writer, and a writer that closes
  // does not end what is read.
  const int fifo = ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fifo < 0) {
    say(std::string("cannot open ") + path + ": " + std::strerror(errno));
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fifo, &st) != 0 || !S_ISFIFO(st.st_mode)) {
    ::close(fifo);
    say(std::string(path) + " is not a FIFO");
    return nullptr;
  }
  std::unique_ptr<TestPad> pad(new TestPad(fifo, ::eventfd(0, EFD_CLOEXEC)));
  if (pad->wake_ < 0 || !pad->plug_in()) {
    say(std::string("cannot plug in: ") + SDL_GetError());
    return nullptr;
  }
  pad->reader_ = std::thread([p = pad.get()] { p->read_commands(); });
  return pad;
}

bool TestPad::plug_in() {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Qorv 2000 test pad";
  desc.userdata = this;
  desc.Update = &TestPad::update;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return false;
  // A hold of our own, to press it by: the game opens it as any pad that arrives.
  joystick_ = SDL_JoystickOpen(index);
  if (!joystick_) {
    SDL_JoystickDetachVirtual(index);
    return false;
  }
  instance_ = SDL_JoystickInstanceID(joystick_);
  return true;
}

TestPad::~TestPad() {
  if (reader_.joinable()) {
    const std::uint64_t one = 1;
    if (::write(wake_, &one, sizeof one) == sizeof one) reader_.join();
    else reader_.detach();  // cannot happen with an eventfd; never wait on a reader that is not told
  }
  unplug_due_ = true;
  pumped();
  if (fifo_ >= 0) ::close(fifo_);
  if (wake_ >= 0) ::close(wake_);
}

void TestPad::read_commands() {
  // A request to end is for the thread that serves the windows.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::string pending;
  char buffer[512];
  for (;;) {
    pollfd fds[2] = {{fifo_, POLLIN, 0}, {wake_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
    if (fds[1].revents) return;
    const ssize_t n = ::read(fifo_, buffer, sizeof buffer);
    if (n <= 0) continue;
    pending.append(buffer, static_cast<std::size_t>(n));
    std::vector<TestPadCommand> read;
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      if (const auto command = parse_test_pad_command(line)) read.push_back(*command);
      else if (!words(line).empty()) say("not a command: " + line);
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    queued_.insert(queued_.end(), read.begin(), read.end());
  }
}

void SDLCALL TestPad::update(void* self) { static_cast<TestPad*>(self)->play_commands(); }

void TestPad::play_commands() {
  // Pulled out (at the next pumped()): nothing more is pressed.
  if (unplug_due_) return;
  TestPadCommand command;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (queued_.empty()) return;
    // One command an update: SDL reports the changes of one update in the order of its controls,
    // not in the order they were made, and a press and its release in one would not be seen at
    // all. The rest waits for the next update, as a real pad's next report would.
    command = queued_.front();
    queued_.erase(queued_.begin());
  }
  switch (command.kind) {
    case TestPadCommand::Kind::Button:
      SDL_JoystickSetVirtualButton(joystick_, command.control, static_cast<Uint8>(command.value));
      break;
    case TestPadCommand::Kind::Axis:
      SDL_JoystickSetVirtualAxis(joystick_, command.control, static_cast<Sint16>(command.value));
      break;
    case TestPadCommand::Kind::Unplug: unplug_due_ = true; break;
  }
}

void TestPad::pumped() {
  if (!unplug_due_.exchange(false) || !joystick_) return;
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == instance_) {
      SDL_JoystickDetachVirtual(i);
      return;
    }
  }
}

}  // namespace qorv
