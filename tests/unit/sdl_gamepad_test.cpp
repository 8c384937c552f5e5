// A gamepad through SDL's game-controller layer, with SDL's virtual joystick standing in for a
// pad plugged in: its buttons reach the window as the keys they play as, pressed and let go, its
// left stick as a tilt, and pulling it out tells every loaded window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_gamepad.h"
#include "support/pad_window.h"

namespace qorv {
namespace {

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app().set_backend(&backend_);
    form_.Show();
    pads_.start();
  }
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    pads_.stop();
    form_.Close();
    app().set_backend(nullptr);
  }
  // What SDL has to say goes through the pads as the backend hands it on, then the yield.
  void take_events() {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) pads_.handle(e, &form_);
    app().deliver_input();
  }
  void plug_in() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    take_events();
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    take_events();
  }

  HeadlessBackend backend_;
  PadWindow form_;
  SdlGamepads pads_;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadTest, ButtonsAreTheKeysTheyPlayAsPressedAndLetGo) {
  EXPECT_FALSE(pads_.any());
  plug_in();
  EXPECT_TRUE(pads_.any());
  struct Case {
    SDL_GameControllerButton button;
    int key;
  } cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, kKeyLeft},
               {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kKeyRight},
               {SDL_CONTROLLER_BUTTON_A, kKeySpace},
               {SDL_CONTROLLER_BUTTON_B, kKeyEscape},
               {SDL_CONTROLLER_BUTTON_START, 'P'}};
  for (const Case& c : cases) {
    form_.log.clear();
    button(c.button, true);
    button(c.button, false);
    EXPECT_EQ(form_.log, "down" + std::to_string(c.key) + ";up" + std::to_string(c.key) + ";") << c.button;
  }
  // Buttons the game gives no meaning reach no window.
  form_.log.clear();
  button(SDL_CONTROLLER_BUTTON_Y, true);
  button(SDL_CONTROLLER_BUTTON_Y, false);
  EXPECT_EQ(form_.log, "");
}

TEST_F(GamepadTest, TheLeftStickAcrossIsATiltAndPullingThePadOutTellsTheWindow) {
  plug_in();
  form_.log.clear();
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  take_events();
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  take_events();
  // The stick's other axis and the right stick steer nothing.
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  take_events();
  EXPECT_EQ(form_.log, "stick1.00;stick-1.0;");

  form_.log.clear();
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0) << SDL_GetError();
  index_ = -1;
  take_events();
  // SDL puts the stick back to its centre as the pad goes, then says it has gone.
  EXPECT_EQ(form_.log, "stick0.00;lost;");
  EXPECT_FALSE(pads_.any());
}

}  // namespace
}  // namespace qorv
