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
#include "shell/settings_path.h"
#include "shell/topmost.h"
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

SkinsScreen::SkinsScreen() : Form("Form10") {
  // The names scenario scripts and qorv-script's output know the window and its controls by.
  reg(exit_red, "Label11");
  reg(exit_green, "Label7");
  reg(paddle_frame, "Shape1");
  reg(ball_frame, "Shape2");
  reg(paddle_caption, "Label5");
  reg(paddle1, "Image1");
  reg(paddle2, "Image5");
  reg(paddle3, "Image9");
  reg(paddle4, "Image10");
  reg(paddle5, "Image11");
  reg(paddle6, "Image12");
  reg(ball_caption, "Label1");
  reg(ball1, "Image2");
  reg(ball2, "Image3");
  reg(ball3, "Image4");
  reg(ball4, "Image6");
  reg(ball5, "Image7");
  reg(ball6, "Image8");
  reg(stored_value, "Label2");

  for (int skin = 1; skin <= 6; ++skin) {
    paddle_image(skin).Click = [this, skin] { choose_paddle(skin); };
    ball_image(skin).Click = [this, skin] { choose_ball(skin); };
  }
  exit_green.MouseMove = [this](int button, int shift, float x, float y) { exit_green_MouseMove(button, shift, x, y); };
  exit_red.Click = [this] { exit_Click(); };
}

void SkinsScreen::create_controls() {
  Caption = "Qorv 2000 v2.0";
  BackColor = kBlack;
  border = BorderKind::FixedSingle;
  owner = &form_object(FormName::MainMenu);
  set_client_size(6105, 4035);

  auto picture = [](Image& i, float left, float top, float size_w, float size_h, const char* name) {
    place(i, left, top, size_w, size_h);
    i.Picture = name;
  };

  place_label(paddle_caption, 120, 240, 1575, 495, "Paddle: ", kGreen, kBlack, kHeadingFont);
  picture(paddle1, 2160, 360, 1545, 300, "Paddle1");
  picture(paddle2, 4200, 360, 1545, 300, "Paddle2");
  picture(paddle3, 2160, 1080, 1545, 300, "Paddle3");
  picture(paddle4, 4200, 1080, 1545, 300, "Paddle4");
  picture(paddle5, 2160, 1800, 1545, 300, "Paddle5");
  picture(paddle6, 4200, 1800, 1545, 300, "Paddle6");
  place_label(ball_caption, 120, 2520, 975, 495, "Ball:", kGreen, kBlack, kHeadingFont);
  picture(ball1, 1320, 2640, 240, 240, "1200");
  picture(ball2, 1920, 2640, 240, 240, "1800");
  picture(ball3, 2520, 2640, 210, 210, "2400");
  picture(ball4, 3120, 2640, 225, 225, "3000");
  picture(ball5, 3720, 2640, 225, 225, "3600");
  picture(ball6, 4320, 2640, 225, 225, "4200");

  for (Shape* frame : {&paddle_frame, &ball_frame}) {
    frame->BorderColor = kRed;
    frame->BorderWidth = 3;
  }
  place(paddle_frame, 4080, 1680, 1815, 555);
  place(ball_frame, 1200, 2520, 495, 495);

  place_label(exit_green, 2640, 3360, 855, 375, "Exit", kGreen, kBlack, kHeadingFont);
  place_label(exit_red, 2520, 3240, 975, 495, "Exit", kRed, kBlack, kExitRedFont);
  exit_red.Transparent = true;
  exit_red.Visible = false;
  // Below the client area, never seen.
  place(stored_value, 2640, 4320, 735, 135);
  stored_value.Caption = "Label2";
}

void SkinsScreen::Form_Load() {
  SetTopmost(*this);
  const std::string path = settings_path();

  stored_value.Caption = ReadINI(ini_schema::kSkins, ini_schema::kBall, path);
  // Text that is not a number leaves the ball frame where it was created.
  if (auto left = frame_left_from_text(stored_value.Caption.get())) ball_frame.Left = *left;

  stored_value.Caption = ReadINI(ini_schema::kSkins, ini_schema::kPaddle, path);
  if (const int skin = paddle_skin(stored_value.Caption.get())) frame_paddle(skin);
}

int SkinsScreen::paddle_skin(const std::string& id) {
  const auto it = std::find_if(kPaddles.begin(), kPaddles.end(), [&id](const PaddleSkin& s) { return id == s.id; });
  return it == kPaddles.end() ? 0 : static_cast<int>(it - kPaddles.begin()) + 1;
}

int SkinsScreen::ball_skin(const std::string& id) {
  const auto it = std::find(kBalls.begin(), kBalls.end(), id);
  return it == kBalls.end() ? 0 : static_cast<int>(it - kBalls.begin()) + 1;
}

Image& SkinsScreen::paddle_image(int skin) {
  Image* const images[] = {&paddle1, &paddle2, &paddle3, &paddle4, &paddle5, &paddle6};
  return *images[skin - 1];
}

Image& SkinsScreen::ball_image(int skin) {
  Image* const images[] = {&ball1, &ball2, &ball3, &ball4, &ball5, &ball6};
  return *images[skin - 1];
}

void SkinsScreen::frame_paddle(int skin) {
  const PaddleSkin& framed = kPaddles[static_cast<std::size_t>(skin - 1)];
  paddle_frame.Left = framed.frame_left;
  paddle_frame.Top = framed.frame_top;
}

void SkinsScreen::choose_paddle(int skin) {
  frame_paddle(skin);
  WriteINI(ini_schema::kSkins, ini_schema::kPaddle, kPaddles[static_cast<std::size_t>(skin - 1)].id, settings_path());
}

void SkinsScreen::choose_ball(int skin) {
  const char* id = kBalls[static_cast<std::size_t>(skin - 1)];
  ball_frame.Left = static_cast<float>(std::atoi(id));
  WriteINI(ini_schema::kSkins, ini_schema::kBall, id, settings_path());
}

void SkinsScreen::exit_green_MouseMove(int, int, float, float) { light_choice(exit_green, exit_red, true); }

void SkinsScreen::Form_MouseMove(int, int, float, float) { light_choice(exit_green, exit_red, false); }

void SkinsScreen::exit_Click() {
  Close();
  form(FormName::MainMenu).Enabled = true;
  SetTopmost(form(FormName::MainMenu));
}

void SkinsScreen::Form_Unload(int&) {
  // Also when the play field closes this screen after taking its pictures: referring to the
  // main menu then loads it, hidden, if it is not loaded.
  form(FormName::MainMenu).Enabled = true;
  SetTopmost(form(FormName::MainMenu));
}

SkinsScreen& skins_screen_object() { return the_window<SkinsScreen>(); }
SkinsScreen& skins_screen() { return loaded_window<SkinsScreen>(); }

}  // namespace qorv
