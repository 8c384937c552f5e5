// Gamepads through SDL's game-controller layer: pads plugged in are opened, pads pulled out
// closed (every window hears of it), and their buttons and left stick go to the game's window
// that has the keyboard.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/sdl/sdl_test_pad.h"

namespace qorv {

class Form;

class SdlGamepads {
 public:
  // Opens SDL's game-controller layer, which reports the pads already plugged in as arriving.
  // Where it cannot be opened the game simply sees no pad.
  void start();
  void stop();
  // A pad is open: the display connection is then not the only source of input, and the game
  // looks at SDL's events at least once a frame.
  bool any() const { return !open_.empty(); }
  // Takes SDL's controller events (true when `e` was one); `focused` is the game's window that has
  // the keyboard, or nullptr.
  bool handle(const SDL_Event& e, Form* focused);
  // After each SDL_PumpEvents: what the test pad must do outside SDL's update of the pads.
  void pumped() {
    if (test_pad_) test_pad_->pumped();
  }

 private:
  bool started_ = false;
  std::unique_ptr<TestPad> test_pad_;  // only with QORV2000_TEST_PAD set
  std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace qorv
