// The skins screen: frames placed from qorv.ini on loading, a click on a picture stores it,
// and closing in any way hands the main menu back enabled and in front.
#include "screens/skins.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "settings/ini.h"
#include "settings/schema.h"
#include "shell/module1.h"
#include "shell/settings_path.h"
#include "shell/windows.h"

namespace qorv {

namespace {

const FontSpec kHeadingFont{"Verdana", 18.0f, true, true};
const FontSpec kExitRedFont{"Verdana", 21.75f, true, true};

// A paddle frame stands 120 twips left of and above its picture.
struct PaddleSkin {
  const char* id;
  float frame_left, frame_top;
};
constexpr std::array<PaddleSkin, 6> kPaddles = {{{"Paddle1", 2040, 240},
                                                 {"Paddle2", 4080, 240},
                                                 {"Paddle3", 2040, 960},
                                                 {"Paddle4", 4080, 960},
                                                 {"Paddle5", 2040, 1680},
                                                 {"Paddle6", 4080, 1680}}};
// A ball's identifier is the Left of its frame; the frame's Top stays 2520.
constexpr std::array<const char*, 6> kBalls = {"1200", "1800", "2400", "3000", "3600", "4200"};

// Further than any screen reaches: a stored "Left" beyond it cannot place a frame.
constexpr float kFarthestLeft = 1'000'000.0f;

// The stored ball text as a frame Left: a plain decimal number (blanks around it allowed).
// Words, an empty value, or a number too large to place a frame give nothing.
std::optional<float> frame_left_from_text(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(" \t");
  const std::string number = text.substr(first, last - first + 1);
  // Only digits, a sign, a point and an exponent: no "inf", "nan" or hexadecimal.
  for (char c : number) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E')
      return std::nullopt;
  }
  errno = 0;
  char* end = nullptr;
  const float value = std::strtof(number.c_str(), &end);
  if (end != number.c_str() + number.size() || errno == ERANGE || !std::isfinite(value) ||
      std::fabs(value) > kFarthestLeft)
    return std::nullopt;
  return value;
}

}  // namespace

Form10::Form10() : Form("Form10") {
  reg(Label11, "Label11");
  reg(Label7, "Label7");
  reg(Shape1, "Shape1");
  reg(Shape2, "Shape2");
  reg(Label5, "Label5");
  reg(Image1, "Image1");
  reg(Image5, "Image5");
  reg(Image9, "Image9");
  reg(Image10, "Image10");
  reg(Image11, "Image11");
  reg(Image12, "Image12");
  reg(Label1, "Label1");
  reg(Image2, "Image2");
  reg(Image3, "Image3");
  reg(Image4, "Image4");
  reg(Image6, "Image6");
  reg(Image7, "Image7");
  reg(Image8, "Image8");
  reg(Label2, "Label2");

  for (int skin = 1; skin <= 6; ++skin) {
    paddle_image(skin).Click = [this, skin] { choose_paddle(skin); };
    ball_image(skin).Click = [this, skin] { choose_ball(skin); };
  }
  Label7.MouseMove = [this](int button, int shift, float x, float y) { Label7_MouseMove(button, shift, x, y); };
  Label11.Click = [this] { Label11_Click(); };
}

void Form10::create_controls() {
  Caption = "Qorv 2000 v2.0";
  BackColor = kBlack;
  border = BorderKind::FixedSingle;
  owner = &form_object(FormName::Form2);
  set_client_size(6105, 4035);

  auto picture = [](Image& i, float left, float top, float size_w, float size_h, const char* name) {
    place(i, left, top, size_w, size_h);
    i.Picture = name;
  };

  place_label(Label5, 120, 240, 1575, 495, "Paddle: ", kGreen, kBlack, kHeadingFont);
  picture(Image1, 2160, 360, 1545, 300, "Paddle1");
  picture(Image5, 4200, 360, 1545, 300, "Paddle2");
  picture(Image9, 2160, 1080, 1545, 300, "Paddle3");
  picture(Image10, 4200, 1080, 1545, 300, "Paddle4");
  picture(Image11, 2160, 1800, 1545, 300, "Paddle5");
  picture(Image12, 4200, 1800, 1545, 300, "Paddle6");
  place_label(Label1, 120, 2520, 975, 495, "Ball:", kGreen, kBlack, kHeadingFont);
  picture(Image2, 1320, 2640, 240, 240, "1200");
  picture(Image3, 1920, 2640, 240, 240, "1800");
  picture(Image4, 2520, 2640, 210, 210, "2400");
  picture(Image6, 3120, 2640, 225, 225, "3000");
  picture(Image7, 3720, 2640, 225, 225, "3600");
  picture(Image8, 4320, 2640, 225, 225, "4200");

  for (Shape* frame : {&Shape1, &Shape2}) {
    frame->BorderColor = kRed;
    frame->BorderWidth = 3;
  }
  place(Shape1, 4080, 1680, 1815, 555);
  place(Shape2, 1200, 2520, 495, 495);

  place_label(Label7, 2640, 3360, 855, 375, "Exit", kGreen, kBlack, kHeadingFont);
  place_label(Label11, 2520, 3240, 975, 495, "Exit", kRed, kBlack, kExitRedFont);
  Label11.Transparent = true;
  Label11.Visible = false;
  // Below the client area, never seen.
  place(Label2, 2640, 4320, 735, 135);
  Label2.Caption = "Label2";
}

void Form10::Form_Load() {
  SetTopmost(*this);
  const std::string path = settings_path();

  Label2.Caption = ReadINI(ini_schema::kSkins, ini_schema::kBall, path);
  // Text that is not a number leaves the ball frame where it was created.
  if (auto left = frame_left_from_text(Label2.Caption.get())) Shape2.Left = *left;

  Label2.Caption = ReadINI(ini_schema::kSkins, ini_schema::kPaddle, path);
  if (const int skin = paddle_skin(Label2.Caption.get())) frame_paddle(skin);
}

int Form10::paddle_skin(const std::string& id) {
  const auto it = std::find_if(kPaddles.begin(), kPaddles.end(), [&id](const PaddleSkin& s) { return id == s.id; });
  return it == kPaddles.end() ? 0 : static_cast<int>(it - kPaddles.begin()) + 1;
}

int Form10::ball_skin(const std::string& id) {
  const auto it = std::find(kBalls.begin(), kBalls.end(), id);
  return it == kBalls.end() ? 0 : static_cast<int>(it - kBalls.begin()) + 1;
}

Image& Form10::paddle_image(int skin) {
  Image* const images[] = {&Image1, &Image5, &Image9, &Image10, &Image11, &Image12};
  return *images[skin - 1];
}

Image& Form10::ball_image(int skin) {
  Image* const images[] = {&Image2, &Image3, &Image4, &Image6, &Image7, &Image8};
  return *images[skin - 1];
}

void Form10::frame_paddle(int skin) {
  const PaddleSkin& framed = kPaddles[static_cast<std::size_t>(skin - 1)];
  Shape1.Left = framed.frame_left;
  Shape1.Top = framed.frame_top;
}

void Form10::choose_paddle(int skin) {
  frame_paddle(skin);
  WriteINI(ini_schema::kSkins, ini_schema::kPaddle, kPaddles[static_cast<std::size_t>(skin - 1)].id, settings_path());
}

void Form10::choose_ball(int skin) {
  const char* id = kBalls[static_cast<std::size_t>(skin - 1)];
  Shape2.Left = static_cast<float>(std::atoi(id));
  WriteINI(ini_schema::kSkins, ini_schema::kBall, id, settings_path());
}

void Form10::Label7_MouseMove(int, int, float, float) { light_choice(Label7, Label11, true); }

void Form10::Form_MouseMove(int, int, float, float) { light_choice(Label7, Label11, false); }

void Form10::Label11_Click() {
  Close();
  form(FormName::Form2).Enabled = true;
  SetTopmost(form(FormName::Form2));
}

void Form10::Form_Unload(int&) {
  // Also when the play field closes this screen after taking its pictures: referring to the
  // main menu then loads it, hidden, if it is not loaded.
  form(FormName::Form2).Enabled = true;
  SetTopmost(form(FormName::Form2));
}

Form10& Form10_object() { return the_window<Form10>(); }
Form10& form10() { return loaded_window<Form10>(); }

}  // namespace qorv
