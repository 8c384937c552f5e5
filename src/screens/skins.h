// The skins screen: six paddle and six ball pictures, the current choice of each framed in red;
// a click stores the choice at once. The play field also takes its pictures from here.
#pragma once

#include <string>

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class SkinsScreen : public Form {
 public:
  SkinsScreen();

  Label exit_red{*this};        // red Exit, shown over the green one
  Label exit_green{*this};      // green Exit
  Shape paddle_frame{*this};    // paddle selection frame
  Shape ball_frame{*this};      // ball selection frame
  Label paddle_caption{*this};  // "Paddle: "
  Image paddle1{*this}, paddle2{*this}, paddle3{*this}, paddle4{*this}, paddle5{*this}, paddle6{*this};
  Label ball_caption{*this};  // "Ball:"
  Image ball1{*this}, ball2{*this}, ball3{*this}, ball4{*this}, ball5{*this}, ball6{*this};
  Label stored_value{*this};  // scratch: the value last read from the settings file

  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void Form_MouseMove(int button, int shift, float x, float y) override;

  void exit_green_MouseMove(int button, int shift, float x, float y);
  void exit_Click();

  // Skins by number, 1..6, from the names qorv.ini keeps ("Paddle1".."Paddle6", "1200".."4200",
  // matched exactly); 0 for any other name. Asking does not load the screen.
  static int paddle_skin(const std::string& id);
  static int ball_skin(const std::string& id);
  // The picture of a skin on this screen.
  Image& paddle_image(int skin);
  Image& ball_image(int skin);

 protected:
  void create_controls() override;

 private:
  void frame_paddle(int skin);   // 1..6
  void choose_paddle(int skin);  // 1..6
  void choose_ball(int skin);    // 1..6
};

// The skins screen object: skins_screen() loads it (hidden) when it is not loaded, as any reference to a
// window does; skins_screen_object() gives it as it is.
SkinsScreen& skins_screen_object();
SkinsScreen& skins_screen();

}  // namespace qorv
