// A pad for tests and benchmarks only: with QORV2000_TEST_PAD naming a FIFO, the game plugs in a
// virtual game controller of SDL's own (which can only be made inside the game's process) and
// presses it as lines written to the FIFO say:
//
//   button NAME down|up     NAME as SDL names it: a, b, start, dpleft, dpright ...
//   axis NAME VALUE         leftx, lefty ...; VALUE from -32768 to 32767
//   unplug                  the pad is pulled out (for good)
//
// It can do nothing but press that pad. Without the variable nothing of it exists: no thread, no
// pad. The game then hears the pad as it hears a real one, through SDL's game-controller layer.
#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qorv {

struct TestPadCommand {
  enum class Kind { Button, Axis, Unplug };
  Kind kind = Kind::Unplug;
  int control = 0;  // SDL_GameControllerButton or SDL_GameControllerAxis
  int value = 0;    // a button's 1 (down) or 0 (up); an axis's position
};

// One line of the FIFO, or nothing when it is not a command.
std::optional<TestPadCommand> parse_test_pad_command(std::string_view line);

class TestPad {
 public:
  // The pad named by QORV2000_TEST_PAD, plugged in, or nullptr when the variable is unset or
  // empty (or the pad cannot be made, which standard error then says). SDL's game-controller
  // layer must be open.
  static std::unique_ptr<TestPad> from_environment();
  ~TestPad();
  TestPad(const TestPad&) = delete;
  TestPad& operator=(const TestPad&) = delete;

  // After SDL pumped its events, on the thread that pumps: pulls the pad out once asked to.
  // (Pulling it out from inside SDL's update of the pads, where the other commands are played,
  // would free what that update is still using.)
  void pumped();

 private:
  TestPad(int fifo, int wake) : fifo_(fifo), wake_(wake) {}
  bool plug_in();
  void read_commands();
  // SDL's update of the pads, on the thread that pumps: the commands that came meanwhile.
  static void SDLCALL update(void* self);
  void play_commands();

  int fifo_ = -1;
  int wake_ = -1;  // an eventfd that ends the reader
  SDL_JoystickID instance_ = -1;
  SDL_Joystick* joystick_ = nullptr;
  std::mutex mutex_;
  std::vector<TestPadCommand> queued_;  // guarded by mutex_
  std::atomic<bool> unplug_due_{false};
  std::thread reader_;
};

}  // namespace qorv
