// The skins screen: six paddle and six ball pictures, the current choice of each framed in red;
// a click stores the choice at once. The play field also takes its pictures from here.
#pragma once

#include <string>

#include "platform/control.h"
#include "platform/form.h"

namespace qorv {

class Form10 : public Form {
 public:
  Form10();

  Label Label11{*this};  // red Exit, shown over the green one
  Label Label7{*this};   // green Exit
  Shape Shape1{*this};   // paddle selection frame
  Shape Shape2{*this};   // ball selection frame
  Label Label5{*this};   // "Paddle: "
  Image Image1{*this}, Image5{*this}, Image9{*this}, Image10{*this}, Image11{*this}, Image12{*this};
  Label Label1{*this};  // "Ball:"
  Image Image2{*this}, Image3{*this}, Image4{*this}, Image6{*this}, Image7{*this}, Image8{*this};
  Label Label2{*this};  // scratch: the value last read from the settings file

  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void Form_MouseMove(int button, int shift, float x, float y) override;

  void Label7_MouseMove(int button, int shift, float x, float y);
  void Label11_Click();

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

// The skins screen object: form10() loads it (hidden) when it is not loaded, as any reference to a
// window does; Form10_object() gives it as it is.
Form10& Form10_object();
Form10& form10();

}  // namespace qorv
