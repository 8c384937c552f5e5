// Input as the window system delivers it: the menu bar's hit testing and access keys, a press
// that closes a menu and does nothing else, windows that wait for another, and pixels of the
// window's content becoming twips of its client area.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/render.h"
#include "platform/sdl/ttf_text.h"
#include "platform/window_input.h"

namespace qorv {
namespace {

class MenuWindow : public Form {
 public:
  MenuWindow() : Form("MenuWindow") {
    reg(file, "file");
    reg(open, "open");
    reg(quit, "quit");
    reg(help, "help");
    reg(about, "about");
    reg(pad, "pad");
    open.Click = [this] { log += "open;"; };
    quit.Click = [this] { log += "quit;"; };
    about.Click = [this] { log += "about;"; };
    pad.MouseDown = [this](int button, int shift, float x, float y) {
      log += "pad" + std::to_string(button) + "/" + std::to_string(shift) + "@" + format_float(x) + "," +
             format_float(y) + ";";
    };
  }
  void Form_KeyDown(int& keycode, int shift) override {
    log += "key" + std::to_string(keycode) + "/" + std::to_string(shift) + ";";
  }
  void Form_KeyUp(int& keycode, int) override { log += "up" + std::to_string(keycode) + ";"; }

  MenuItem file{*this}, open{*this}, quit{*this}, help{*this}, about{*this};
  Label pad{*this};
  std::string log;

 protected:
  void create_controls() override {
    KeyPreview = true;
    set_client_size(3000, 3000);
    file.Caption = "&File";
    open.Caption = "&Open";
    open.parent = &file;
    quit.Caption = "E&xit";
    quit.parent = &file;
    help.Caption = "&Help";
    about.Caption = "&About";
    about.parent = &help;
    place(pad, 0, 0, 3000, 3000);  // the whole client area, under the menus when they drop
  }
};

class Dialog : public Form {
 public:
  Dialog() : Form("Dialog") {}

 protected:
  void create_controls() override { set_client_size(1500, 1500); }
};

class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_text_engine(&text_);
    app().set_backend(&backend_);
    form_.Show();
  }
  void TearDown() override {
    dialog_.Close();
    form_.Close();
    app().set_backend(nullptr);
    set_text_engine(nullptr);
  }
  // A press and release at the middle of a menu-bar title or a dropped item, then the yield.
  void click(const MenuItem& which) {
    const MenuLayout layout = menu_layout(form_);
    for (const auto* entries : {&layout.titles, &layout.items}) {
      for (const auto& e : *entries) {
        if (e.item != &which) continue;
        click_at(e.rect.x + e.rect.w / 2, e.rect.y + e.rect.h / 2);
        return;
      }
    }
    ADD_FAILURE() << which.Caption.get() << " is not on the screen";
  }
  void click_at(int x, int y) {
    pointer_input(form_, InputEvent::Kind::MouseDown, x, y, kLeftButton, 1, 0);
    pointer_input(form_, InputEvent::Kind::MouseUp, x, y, kLeftButton, 1, 0);
    app().deliver_input();
  }
  void key(int code, int shift = 0) {
    key_input(form_, code, shift);
    app().deliver_input();
  }
  const MenuItem* open_title() {
    if (form_.open_menu < 0) return nullptr;
    return menu_layout(form_).titles.at(static_cast<std::size_t>(form_.open_menu)).item;
  }

  TtfTextEngine text_;
  HeadlessBackend backend_;
  MenuWindow form_;
  Dialog dialog_;
};

TEST_F(WindowInputTest, ATitleOpensItsMenuAndAnItemThereIsChosen) {
  click(form_.file);
  EXPECT_EQ(open_title(), &form_.file);
  click(form_.file);  // a second click on the open title closes it
  EXPECT_EQ(open_title(), nullptr);
  click(form_.help);
  click(form_.about);
  EXPECT_EQ(form_.log, "about;");
  EXPECT_EQ(open_title(), nullptr);
  // Disabled or hidden items are not chosen; the menu closes all the same.
  form_.quit.Enabled = false;
  click(form_.file);
  click(form_.quit);
  EXPECT_EQ(form_.log, "about;");
  EXPECT_EQ(open_title(), nullptr);
}

TEST_F(WindowInputTest, ThePointerSlidesAlongTheBarFromOneOpenMenuToAnother) {
  const MenuLayout layout = menu_layout(form_);
  const Rect help = layout.titles.at(1).rect;
  pointer_input(form_, InputEvent::Kind::MouseMove, help.x + 2, 5, 0, 1, 0);
  EXPECT_EQ(open_title(), nullptr);  // no menu open: moving over the bar opens none
  click(form_.file);
  pointer_input(form_, InputEvent::Kind::MouseMove, help.x + 2, 5, 0, 1, 0);
  EXPECT_EQ(open_title(), &form_.help);
  app().deliver_input();
  EXPECT_EQ(form_.log, "");
}

TEST_F(WindowInputTest, APressOutsideAnOpenMenuClosesItAndDoesNothingElse) {
  click(form_.file);
  click_at(150, kMenuBarPx + 150);  // on the pad, well below the short menu
  EXPECT_EQ(open_title(), nullptr);
  EXPECT_EQ(form_.log, "");
  click_at(150, kMenuBarPx + 150);  // with the menu closed the pad takes it
  EXPECT_EQ(form_.log, "pad1/0@2250,2250;");
  // The bar outside any title takes a press too, and gives the window nothing.
  click_at(form_.client_width_px() - 2, 5);
  EXPECT_EQ(form_.log, "pad1/0@2250,2250;");
}

TEST_F(WindowInputTest, ContentPixelsBecomeClientTwipsBelowTheMenuBar) {
  const struct {
    int x, y, button, shift;
    const char* log;
  } cases[] = {
      {0, kMenuBarPx, kLeftButton, 0, "pad1/0@0,0;"},
      {10, kMenuBarPx + 5, kRightButton, kShiftMask | kCtrlMask, "pad2/3@150,75;"},
      {199, kMenuBarPx + 199, kMiddleButton, 0, "pad4/0@2985,2985;"},
  };
  for (const auto& c : cases) {
    form_.log.clear();
    pointer_input(form_, InputEvent::Kind::MouseDown, c.x, c.y, c.button, 1, c.shift);
    pointer_input(form_, InputEvent::Kind::MouseUp, c.x, c.y, c.button, 1, c.shift);
    app().deliver_input();
    EXPECT_EQ(form_.log, c.log) << c.x << "," << c.y;
  }
  // A button the game does not know is no press at all.
  form_.log.clear();
  pointer_input(form_, InputEvent::Kind::MouseDown, 10, kMenuBarPx + 5, 0, 1, 0);
  app().deliver_input();
  EXPECT_EQ(form_.log, "");
}

TEST_F(WindowInputTest, AltWithAnAccessKeyOpensAMenuWhoseLettersChooseItsItems) {
  const struct {
    const char* what;
    int first_key, first_shift;
    int second_key;
    const char* log;
    const MenuItem* left_open;
  } cases[] = {
      {"Alt+F, X", 'F', kAltMask, 'X', "quit;", nullptr},
      {"Alt+H, A", 'H', kAltMask, 'A', "about;", nullptr},
      {"Alt+F, Escape", 'F', kAltMask, kKeyEscape, "", nullptr},
      {"Alt+F, a letter no item has", 'F', kAltMask, 'Q', "", nullptr},
      {"F alone goes to the window", 'F', 0, 0, "key70/0;", nullptr},
      {"Alt with a letter no title has", 'Q', kAltMask, 0, "key81/4;", nullptr},
  };
  for (const auto& c : cases) {
    form_.log.clear();
    key(c.first_key, c.first_shift);
    if (c.second_key) key(c.second_key);
    // A letter no item has leaves the menu open, and takes the key from the window all the same.
    if (c.second_key == 'Q') {
      EXPECT_EQ(open_title(), &form_.file) << c.what;
      key(kKeyEscape);
    }
    EXPECT_EQ(form_.log, c.log) << c.what;
    EXPECT_EQ(open_title(), c.left_open) << c.what;
  }
}

TEST_F(WindowInputTest, TheItemUnderThePointerIsLitAndOnlyThatOne) {
  click(form_.file);
  const MenuLayout layout = menu_layout(form_);
  ASSERT_EQ(layout.items.size(), 2u);
  const Rect open = layout.items[0].rect, quit = layout.items[1].rect;
  // The item's background, away from its letters.
  auto background = [this](const Rect& r) {
    Raster shown;
    backend_.render(form_, shown);
    return *shown.at(r.x + r.w - 3, r.y + r.h / 2) & 0xFFFFFFu;
  };
  const std::uint32_t navy = 0x000080, face = background(open);
  EXPECT_EQ(form_.menu_hot, -1);  // opened by the pointer: nothing lit yet
  EXPECT_NE(face, navy);
  const struct {
    const char* what;
    int x, y;
    int hot;
  } moves[] = {
      {"onto Open", open.x + 4, open.y + open.h / 2, 0},
      {"down onto Exit", quit.x + 4, quit.y + 2, 1},
      {"off the menu, onto the pad below it", quit.x + 4, quit.y + quit.h + 40, -1},
      {"back onto Open", open.x + open.w - 2, open.y + 1, 0},
  };
  for (const auto& m : moves) {
    pointer_input(form_, InputEvent::Kind::MouseMove, m.x, m.y, 0, 1, 0);
    EXPECT_EQ(form_.menu_hot, m.hot) << m.what;
    EXPECT_EQ(background(open) == navy, m.hot == 0) << m.what;
    EXPECT_EQ(background(quit) == navy, m.hot == 1) << m.what;
  }
  // The lit item is dropped with its menu: the next one opens with none.
  click(form_.file);
  EXPECT_EQ(open_title(), nullptr);
  click(form_.file);
  EXPECT_EQ(form_.menu_hot, -1);
  EXPECT_EQ(background(open), face);
  app().deliver_input();
  EXPECT_EQ(form_.log, "");  // lighting an item chooses nothing
}

TEST_F(WindowInputTest, TheArrowKeysWalkTheMenusAndEnterChoosesTheLitItem) {
  const struct {
    const char* what;
    std::vector<int> keys;  // after the File menu was opened with a click
    const char* log;
    const MenuItem* left_open;
    int hot;
  } cases[] = {
      {"Down lights the first item", {kKeyDown}, "", &form_.file, 0},
      {"Up lights the last", {kKeyUp}, "", &form_.file, 1},
      {"Down, Down, Enter", {kKeyDown, kKeyDown, kKeyReturn}, "quit;", nullptr, -1},
      {"Down goes round to the first", {kKeyDown, kKeyDown, kKeyDown, kKeyReturn}, "open;", nullptr, -1},
      {"Up goes round to the last", {kKeyDown, kKeyUp, kKeyReturn}, "quit;", nullptr, -1},
      {"Enter with nothing lit keeps the menu", {kKeyReturn}, "", &form_.file, -1},
      {"Right opens Help with its first item lit", {kKeyRight}, "", &form_.help, 0},
      {"Right, Enter", {kKeyRight, kKeyReturn}, "about;", nullptr, -1},
      {"Left goes round to Help", {kKeyLeft}, "", &form_.help, 0},
      {"Right, Right, Down comes back to File", {kKeyRight, kKeyRight, kKeyDown}, "", &form_.file, 1},
      {"Escape closes with an item lit", {kKeyDown, kKeyEscape}, "", nullptr, -1},
  };
  for (const auto& c : cases) {
    form_.log.clear();
    click(form_.file);
    ASSERT_EQ(open_title(), &form_.file) << c.what;
    for (int k : c.keys) key(k);
    EXPECT_EQ(form_.log, c.log) << c.what;
    EXPECT_EQ(open_title(), c.left_open) << c.what;
    EXPECT_EQ(form_.menu_hot, c.hot) << c.what;
    if (open_title()) key(kKeyEscape);
  }
  // Alt with a title's key opens its menu with the first item lit, as the desktop's menus do;
  // Enter chooses it. With no menu open the arrows and Enter are the window's.
  form_.log.clear();
  key('F', kAltMask);
  EXPECT_EQ(form_.menu_hot, 0);
  key(kKeyReturn);
  EXPECT_EQ(form_.log, "open;");
  form_.log.clear();
  key(kKeyDown);
  key(kKeyReturn);
  EXPECT_EQ(form_.log, "key40/0;key13/0;");
}

TEST_F(WindowInputTest, ADisabledWindowOpensNoMenuAndAClickBringsItsDialogForward) {
  form_.Enabled = false;
  key('F', kAltMask);
  click_at(5, 5);
  EXPECT_EQ(open_title(), nullptr);
  // With a window of its own up, that one comes to the front at a click, and keys are dropped.
  dialog_.owner = &form_;
  dialog_.Show();
  dialog_.owner = &form_;
  backend_.bring_forward(form_);
  ASSERT_FALSE(backend_.window_focused(dialog_));
  click_at(150, kMenuBarPx + 150);
  EXPECT_TRUE(backend_.window_focused(dialog_));
  key('F');
  EXPECT_EQ(form_.log, "");
  EXPECT_EQ(blocking_window(form_), &dialog_);
  form_.Enabled = true;
  EXPECT_EQ(blocking_window(form_), nullptr);
}

// A key let go always reaches the window, open menus, a waiting dialog and a disabled window
// included: it must never believe a key still held. Presses are kept from it as ever.
TEST_F(WindowInputTest, AKeyLetGoReachesTheWindowWhateverStandsInTheWay) {
  key_input(form_, kKeyRight, 0);
  key_release(form_, kKeyRight, 0);
  app().deliver_input();
  EXPECT_EQ(form_.log, "key39/0;up39;");
  form_.log.clear();
  click(form_.file);
  ASSERT_EQ(open_title(), &form_.file);
  key_release(form_, 'P', 0);
  app().deliver_input();
  form_.Enabled = false;
  key_input(form_, kKeyLeft, 0);
  key_release(form_, kKeyLeft, 0);
  app().deliver_input();
  EXPECT_EQ(form_.log, "up80;up37;");
}

}  // namespace
}  // namespace qorv
