// Gamepads: SDL's controller events into the game's keys, stick tilts and lost pads.
#include "platform/sdl/sdl_gamepad.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/gamepad.h"
#include "platform/window_input.h"

namespace qorv {

namespace {

struct ButtonMap {
  Uint8 sdl;
  PadButton ours;
};
constexpr ButtonMap kButtons[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
                                  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
                                  {SDL_CONTROLLER_BUTTON_A, PadButton::A},
                                  {SDL_CONTROLLER_BUTTON_B, PadButton::B},
                                  {SDL_CONTROLLER_BUTTON_START, PadButton::Start}};

}  // namespace

void SdlGamepads::start() {
  // SDL watches for pads through udev (or inotify) at each look at its events: no thread of its
  // own, nothing to pay while no pad is there.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (started_) test_pad_ = TestPad::from_environment();
}

void SdlGamepads::stop() {
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
  open_.clear();
  test_pad_.reset();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

bool SdlGamepads::handle(const SDL_Event& e, Form* focused) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is the device's index here; the events after it name the opened pad's instance.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = open_.find(e.cdevice.which);
      if (it == open_.end()) return true;
      SDL_GameControllerClose(it->second);
      open_.erase(it);
      for (Form* f : app().forms()) {
        if (!f->loaded()) continue;
        InputEvent ev;
        ev.kind = InputEvent::Kind::PadLost;
        ev.form = f;
        app().post(ev);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!focused) return true;
      const auto* b = std::find_if(std::begin(kButtons), std::end(kButtons),
                                   [&](const ButtonMap& m) { return m.sdl == e.cbutton.button; });
      if (b == std::end(kButtons)) return true;
      const int key = pad_button_key(b->ours);
      if (e.type == SDL_CONTROLLERBUTTONDOWN) key_input(*focused, key, 0);
      else key_release(*focused, key, 0);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (!focused || e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
      InputEvent ev;
      ev.kind = InputEvent::Kind::PadStick;
      ev.form = focused;
      ev.tilt = std::clamp(static_cast<double>(e.caxis.value) / 32767.0, -1.0, 1.0);
      app().post(ev);
      return true;
    }
    default: return false;
  }
}

}  // namespace qorv
