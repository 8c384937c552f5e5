// Pictures come from the provider the program registers: the platform draws what it is given
// under a name and refuses names the provider does not know.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/pictures.h"
#include "platform/render.h"
#include "platform/sdl/ttf_text.h"

namespace qorv {
namespace {

// Two pictures: "dot", 2 x 2 opaque red, and "ghost", 2 x 1 with a see-through half.
class TwoPictures : public PictureProvider {
 public:
  Picture find(std::string_view name) override {
    if (name == "dot") return {2, 2, dot_.data()};
    if (name == "ghost") return {2, 1, ghost_.data()};
    return {};
  }

 private:
  std::vector<std::uint32_t> dot_ = std::vector<std::uint32_t>(4, 0xFFFF0000u);
  std::vector<std::uint32_t> ghost_ = {0xFF00FF00u, 0x00000000u};
};

class Board : public Form {
 public:
  Board() : Form("Board") {
    reg(image, "image");
    reg(box, "box");
  }
  Image image{*this};
  PictureBox box{*this};

 protected:
  void create_controls() override {
    border = BorderKind::None;
    BackColor.init(kBlack);
    set_client_size(150, 150);
    place(image, 0, 0, 150, 150);
    place(box, 75, 75, 30, 30);
  }
};

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_text_engine(&text_);
    set_picture_provider(&pictures_);
    app().set_backend(&backend_);
    board_.Show();
  }
  void TearDown() override {
    board_.Close();
    set_picture_provider(nullptr);
  }
  std::uint32_t pixel(int x, int y) {
    Raster r;
    backend_.render(board_, r);
    return r.pixels[static_cast<std::size_t>(y) * r.width + x] & 0xFFFFFFu;
  }
  TtfTextEngine text_;
  TwoPictures pictures_;
  HeadlessBackend backend_;
  Board board_;
};

TEST_F(PicturesTest, ControlsShowTheProvidersPicturesAndSeeThroughTheirClearPixels) {
  AccessorMap props;
  board_.image.describe(props);
  ASSERT_TRUE(props.at("Picture").set("ghost"));
  EXPECT_EQ(pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(pixel(1, 0), 0x000000u);  // the clear half shows the window behind
  ASSERT_TRUE(props.at("Picture").set("dot"));
  EXPECT_EQ(pixel(1, 1), 0xFF0000u);
  EXPECT_EQ(pixel(2, 2), 0x000000u);
  // A picture box sized by its picture takes the picture's size.
  board_.box.AutoSize = true;
  board_.box.Picture = "dot";
  EXPECT_FLOAT_EQ(board_.box.Width.get(), 30);
  EXPECT_EQ(pixel(5, 5), 0xFF0000u);
}

TEST_F(PicturesTest, ANameTheProviderDoesNotKnowIsRefused) {
  AccessorMap props;
  board_.image.describe(props);
  EXPECT_FALSE(props.at("Picture").set("texture51"));  // the game's, but not this provider's
  EXPECT_TRUE(props.at("Picture").set("none"));
  set_picture_provider(nullptr);
  EXPECT_FALSE(props.at("Picture").set("dot"));
  EXPECT_FALSE(find_picture("dot"));
}

}  // namespace
}  // namespace qorv
