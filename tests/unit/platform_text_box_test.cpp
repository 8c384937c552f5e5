// The single-line text box as a player uses it, on the headless backend: the view that follows
// the caret, keys and mouse that select, the clipboard, input-method composition, the blinking
// caret's repaints, and letters from fonts other than the one asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/render.h"
#include "platform/sdl/ttf_text.h"
#include "platform/text_box.h"
#include "platform/utf8.h"

namespace qorv {
namespace {

constexpr int kCtrl = kCtrlMask, kShift = kShiftMask;

// A window with one name box, laid out as the game-over dialog's.
class NameBoxWindow : public Form {
 public:
  NameBoxWindow() : Form("NameBoxWindow") { reg(box, "box"); }
  TextBox box{*this};

 protected:
  void create_controls() override {
    BackColor = kBlack;
    set_client_size(3000, 1200);
    box.Left = 300;
    box.Top = 300;
    box.Width = 2415;
    box.Height = 405;
    box.MaxLength = 18;
    box.Font = FontSpec{"Verdana", 11.25f, true, false};
  }
};

// Records what is put on the screen, and can take the keyboard away from the window.
class ScreenBackend : public HeadlessBackend {
 public:
  void present(Form&) override { ++full; }
  void present_areas(Form&, const std::vector<Rect>& rects) override {
    areas.insert(areas.end(), rects.begin(), rects.end());
  }
  bool window_focused(const Form& f) override { return focused && HeadlessBackend::window_focused(f); }
  void set_pointer(Form&, const std::string& picture) override { pointer = picture; }
  int full = 0;
  std::string pointer = "unset";
  std::vector<Rect> areas;
  bool focused = true;
};

class TextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_text_engine(&text_);
    app().set_backend(&backend_);
    window_.Show();
    window_.box.SetFocus();
  }
  void TearDown() override { window_.Close(); }

  void send(InputEvent ev) {
    ev.form = &window_;
    app().post(ev);
    app().deliver_input();
  }
  void key(int code, int shift = 0) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::KeyDown;
    ev.keycode = code;
    ev.shift = shift;
    send(ev);
  }
  void type(const std::string& text) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Text;
    ev.text = text;
    send(ev);
  }
  void compose(const std::string& text) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Editing;
    ev.text = text;
    ev.cursor = static_cast<int>(utf8::length(text));
    send(ev);
  }
  // A mouse event at a point of the box, X in pixels from its left edge.
  void mouse(InputEvent::Kind kind, int x_px, int clicks = 1) {
    InputEvent ev;
    ev.kind = kind;
    ev.x = window_.box.Left.get() + static_cast<float>(x_px) * kTwipsPerPixel;
    ev.y = window_.box.Top.get() + 100;
    ev.button = kLeftButton;
    ev.clicks = clicks;
    send(ev);
  }
  void click(int x_px, int clicks = 1) {
    mouse(InputEvent::Kind::MouseDown, x_px, clicks);
    mouse(InputEvent::Kind::MouseUp, x_px);
  }

  Rect box_rect() const {
    const TextBox& b = window_.box;
    return {static_cast<int>(b.Left.get() / kTwipsPerPixel), static_cast<int>(b.Top.get() / kTwipsPerPixel),
            static_cast<int>(b.Width.get() / kTwipsPerPixel), static_cast<int>(b.Height.get() / kTwipsPerPixel)};
  }
  // The box as it is drawn, row by row.
  std::vector<std::uint32_t> box_pixels() {
    Raster r;
    renderer_.render(window_, r);
    const Rect b = box_rect();
    std::vector<std::uint32_t> out;
    for (int y = b.y; y < b.y + b.h; ++y)
      for (int x = b.x; x < b.x + b.w; ++x) out.push_back(r.pixels[static_cast<std::size_t>(y) * r.width + x]);
    return out;
  }
  // Columns inside the box's border drawn black from top to bottom of a line of text: the caret.
  // Also the rightmost column holding any ink.
  void caret_and_ink(const std::vector<std::uint32_t>& px, std::vector<int>& carets, int& last_ink) {
    const Rect b = box_rect();
    const int lh = text_.line_height(window_.box.Font.get());
    carets.clear();
    last_ink = -1;
    for (int x = 2; x < b.w - 2; ++x) {
      int black = 0;
      for (int y = 2; y < b.h - 2; ++y) {
        const std::uint32_t p = px[static_cast<std::size_t>(y) * b.w + x];
        if (p == 0xFF000000u) ++black;
        if (p != 0xFFFFFFFFu) last_ink = x;
      }
      if (black >= lh) carets.push_back(x);
    }
  }

  TtfTextEngine text_;
  ScreenBackend backend_;
  NameBoxWindow window_;
  Renderer renderer_;
};

TEST_F(TextBoxTest, ViewFollowsTheCaretToTheEndOfALongNameAndBackWhenItIsDeleted) {
  type("WWWWWWWWWWWWWWWWW");
  const auto seventeen = box_pixels();
  type("W");
  const auto eighteen = box_pixels();
  EXPECT_EQ(window_.box.Text.get().size(), 18u);
  EXPECT_NE(seventeen, eighteen);
  // The caret stands after the last letter, inside the box, with no letter beyond it.
  std::vector<int> carets;
  int last_ink = 0;
  caret_and_ink(eighteen, carets, last_ink);
  ASSERT_EQ(carets.size(), 1u);
  EXPECT_EQ(carets[0], last_ink);
  EXPECT_GT(window_.box.scroll_px(), 0);

  // Home shows the start again; the caret stands before the first letter.
  key(kKeyHome);
  caret_and_ink(box_pixels(), carets, last_ink);
  ASSERT_EQ(carets.size(), 1u);
  EXPECT_EQ(carets[0], TextBox::kInsetPx);

  // Deleting from the end brings the view back: five letters look as five letters typed afresh.
  key(kKeyEnd);
  for (int i = 0; i < 13; ++i) key(kKeyBack);
  const auto after_deleting = box_pixels();
  window_.Close();
  window_.Show();
  window_.box.SetFocus();
  type("WWWWW");
  EXPECT_EQ(after_deleting, box_pixels());
}

TEST_F(TextBoxTest, KeysMoveSelectAndDeleteLikeTheDesktopsTextBoxes) {
  struct Key {
    int code, shift;
  };
  struct Case {
    const char* what;
    std::vector<Key> keys;  // after "Ada Lovelace" with the caret at its end
    const char* text;
    int sel_start, sel_length;
  };
  const Case cases[] = {
      {"Ctrl+Left to the start of the word", {{kKeyLeft, kCtrl}}, "Ada Lovelace", 4, 0},
      {"Ctrl+Left twice", {{kKeyLeft, kCtrl}, {kKeyLeft, kCtrl}}, "Ada Lovelace", 0, 0},
      {"Ctrl+Right to the end of the word", {{kKeyHome, 0}, {kKeyRight, kCtrl}}, "Ada Lovelace", 3, 0},
      {"Shift+Left selects", {{kKeyLeft, kShift}, {kKeyLeft, kShift}}, "Ada Lovelace", 10, 2},
      {"Ctrl+Shift+Left selects a word", {{kKeyLeft, kCtrl | kShift}}, "Ada Lovelace", 4, 8},
      {"Shift+Home selects to the start", {{kKeyLeft, 0}, {kKeyHome, kShift}}, "Ada Lovelace", 0, 11},
      {"Left collapses a selection to its start", {{kKeyLeft, kCtrl | kShift}, {kKeyLeft, 0}}, "Ada Lovelace", 4, 0},
      {"Right collapses a selection to its end", {{kKeyHome, kShift}, {kKeyRight, 0}}, "Ada Lovelace", 12, 0},
      {"Backspace deletes a selection", {{kKeyLeft, kCtrl | kShift}, {kKeyBack, 0}}, "Ada ", 4, 0},
      {"Delete deletes a selection", {{kKeyHome, 0}, {kKeyRight, kCtrl | kShift}, {kKeyDelete, 0}}, " Lovelace", 0, 0},
      {"Ctrl+Backspace deletes a word", {{kKeyBack, kCtrl}}, "Ada ", 4, 0},
      {"Delete in the middle", {{kKeyHome, 0}, {kKeyRight, 0}, {kKeyDelete, 0}}, "Aa Lovelace", 1, 0},
      {"Backspace at the start does nothing", {{kKeyHome, 0}, {kKeyBack, 0}}, "Ada Lovelace", 0, 0},
      {"Delete at the end does nothing", {{kKeyDelete, 0}}, "Ada Lovelace", 12, 0},
      {"Ctrl+A selects everything", {{'A', kCtrl}}, "Ada Lovelace", 0, 12},
      {"A without Ctrl is left to typing", {{'A', 0}}, "Ada Lovelace", 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window_.box.Text = "";
    type("Ada Lovelace");
    for (const Key& k : c.keys) key(k.code, k.shift);
    EXPECT_EQ(window_.box.Text.get(), c.text);
    EXPECT_EQ(window_.box.SelStart(), c.sel_start);
    EXPECT_EQ(window_.box.SelLength(), c.sel_length);
  }
  // Typing replaces the selection; a letter of two bytes is one step and one deletion.
  key('A', kCtrl);
  type("Zoë");
  EXPECT_EQ(window_.box.Text.get(), "Zoë");
  key(kKeyLeft, kShift);
  EXPECT_EQ(window_.box.SelText(), "ë");
  key(kKeyBack);
  EXPECT_EQ(window_.box.Text.get(), "Zo");
}

TEST_F(TextBoxTest, ClipboardRoundTripAndPastedTextObeysTheRulesOfTyping) {
  type("Ada Lovelace");
  key(kKeyHome);
  key(kKeyRight, kCtrl | kShift);
  key('C', kCtrl);
  EXPECT_EQ(backend_.clipboard_text(), "Ada");
  key(kKeyEnd);
  key('V', kCtrl);
  EXPECT_EQ(window_.box.Text.get(), "Ada LovelaceAda");
  EXPECT_EQ(window_.box.caret(), 15);
  key(kKeyLeft, kCtrl | kShift);
  key('X', kCtrl);
  EXPECT_EQ(window_.box.Text.get(), "Ada ");
  EXPECT_EQ(backend_.clipboard_text(), "LovelaceAda");
  key('C', kCtrl);  // nothing selected: the clipboard keeps what it has
  EXPECT_EQ(backend_.clipboard_text(), "LovelaceAda");
  key(kKeyInsert, kShift);  // the older keys for the same
  EXPECT_EQ(window_.box.Text.get(), "Ada LovelaceAda");

  // Line breaks, tabs and other control characters from another program are dropped.
  window_.box.Text = "";
  backend_.set_clipboard_text("Bo\r\nb\tby\x7F\xC2\x85");
  key('V', kCtrl);
  EXPECT_EQ(window_.box.Text.get(), "Bobby");

  // The length limit counts characters and takes only whole ones: 15 of twenty two-byte letters
  // fit after three; pasting over a selection makes room for what it replaces.
  window_.box.Text = "";
  type("Kim");
  std::string accents;
  for (int i = 0; i < 20; ++i) accents += "é";
  backend_.set_clipboard_text(accents);
  key('V', kCtrl);
  EXPECT_EQ(utf8::length(window_.box.Text.get()), 18u);
  EXPECT_EQ(window_.box.Text.get(), "Kim" + accents.substr(0, 30));
  key(kKeyHome);
  for (int i = 0; i < 3; ++i) key(kKeyRight, kShift);
  backend_.set_clipboard_text("Timothy");
  key('V', kCtrl);
  EXPECT_EQ(window_.box.Text.get(), "Tim" + accents.substr(0, 30));
}

TEST_F(TextBoxTest, MousePlacesTheCaretDragSelectsAndDoubleClickSelectsAWord) {
  type("Ada Lovelace");
  const TextBox& box = window_.box;
  click(2);
  EXPECT_EQ(box.caret(), 0);
  click(150);  // right of the text
  EXPECT_EQ(box.caret(), 12);
  // Past the middle of a letter is after it.
  const int a_end = TextBox::kInsetPx + box.x_of(1);
  click(a_end - 2);
  EXPECT_EQ(box.caret(), 1);
  click(a_end + 2);
  EXPECT_EQ(box.caret(), 1);

  mouse(InputEvent::Kind::MouseDown, a_end + 1);
  mouse(InputEvent::Kind::MouseMove, 150);
  mouse(InputEvent::Kind::MouseUp, 150);
  EXPECT_EQ(box.SelText(), "da Lovelace");

  const int in_lovelace = TextBox::kInsetPx + box.x_of(6);
  click(in_lovelace);
  click(in_lovelace, 2);
  EXPECT_EQ(box.SelText(), "Lovelace");
  click(TextBox::kInsetPx + box.x_of(3) + 2, 2);  // on the blank between the words
  EXPECT_EQ(box.SelText(), " ");
  mouse(InputEvent::Kind::MouseMove, 2);  // no button held: no drag
  EXPECT_EQ(box.SelText(), " ");

  // Over the box the pointer is the text pointer; off it, the arrow again.
  EXPECT_EQ(backend_.pointer, Backend::kTextPointer);
  InputEvent off;
  off.kind = InputEvent::Kind::MouseMove;
  off.x = off.y = 60;
  send(off);
  EXPECT_EQ(backend_.pointer, "");
}

TEST_F(TextBoxTest, CompositionShowsInPlaceAndOnlyCommittedTextIsTyped) {
  type("Ada");
  key(kKeyHome);
  const auto plain = box_pixels();
  compose("にほ");
  EXPECT_EQ(window_.box.Text.get(), "Ada");
  EXPECT_EQ(window_.box.composition(), "にほ");
  EXPECT_NE(box_pixels(), plain);
  key(kKeyDelete);  // the input method has the keys while it composes
  EXPECT_EQ(window_.box.Text.get(), "Ada");
  type("日本");
  EXPECT_EQ(window_.box.Text.get(), "日本Ada");
  EXPECT_EQ(window_.box.composition(), "");
  EXPECT_EQ(window_.box.caret(), 2);

  // A composition that ends without text leaves the box as it was.
  const auto committed = box_pixels();
  compose("か");
  compose("");
  EXPECT_EQ(box_pixels(), committed);

  // The length limit holds for committed text too.
  window_.box.Text = "ABCDEFGHIJKLMNOPQ";
  key(kKeyEnd);
  compose("にほんご");
  type("日本語");
  EXPECT_EQ(window_.box.Text.get(), "ABCDEFGHIJKLMNOPQ日");
}

TEST_F(TextBoxTest, CaretBlinksByRepaintingTheBoxAloneAndNotAtAllWithoutTheKeyboard) {
  type("Ada");
  app().DoEvents();
  backend_.full = 0;
  backend_.areas.clear();
  const std::int64_t start = backend_.now_ns();
  const std::int64_t next = app().next_deadline();
  EXPECT_GT(next, start);
  EXPECT_LE(next, start + App::kCaretBlinkNs);
  std::vector<int> carets;
  int ink = 0;
  caret_and_ink(box_pixels(), carets, ink);
  EXPECT_EQ(carets.size(), 1u);

  backend_.set_now(next);
  app().DoEvents();
  EXPECT_EQ(backend_.full, 0);
  ASSERT_EQ(backend_.areas.size(), 1u);
  const Rect a = backend_.areas[0], b = box_rect();
  EXPECT_EQ(std::make_tuple(a.x, a.y, a.w, a.h), std::make_tuple(b.x, b.y, b.w, b.h));
  caret_and_ink(box_pixels(), carets, ink);
  EXPECT_TRUE(carets.empty());

  // Drawing only the box gives the same pixels there as drawing the whole window.
  Raster whole, part;
  renderer_.render(window_, whole);
  renderer_.render_part(window_, part, b);
  ASSERT_EQ(part.bounds(), b);
  for (int y = b.y; y < b.y + b.h; ++y)
    for (int x = b.x; x < b.x + b.w; ++x) ASSERT_EQ(*part.at(x, y), *whole.at(x, y));

  // Another window has the keyboard: the caret goes (the box drawn once more) and nothing is
  // timed after.
  backend_.focused = false;
  app().DoEvents();
  EXPECT_EQ(backend_.full, 0);
  ASSERT_EQ(backend_.areas.size(), 2u);
  EXPECT_EQ(backend_.areas[1], b);
  EXPECT_EQ(app().next_deadline(), -1);
  backend_.set_now(backend_.now_ns() + 10 * App::kCaretBlinkNs);
  app().DoEvents();
  EXPECT_EQ(backend_.full, 0);
  EXPECT_EQ(backend_.areas.size(), 2u);
  // Back to the window: the caret shows at once.
  backend_.focused = true;
  app().DoEvents();
  caret_and_ink(box_pixels(), carets, ink);
  EXPECT_EQ(carets.size(), 1u);
}

// Letters the asked font lacks come from another installed font (the test set-up installs a font
// for Chinese): two different names give different pixels, where one font alone drew the same
// boxes for both.
TEST(TextFallback, NamesInAnotherScriptAreDrawnWithRealLetters) {
  TtfTextEngine engine;
  const FontSpec font{"Verdana", 11.25f, true, false};
  const TextBitmap wang = engine.render(font, "王小明");
  const TextBitmap li = engine.render(font, "李大龙");
  EXPECT_GT(wang.width, 0);
  EXPECT_EQ(wang.height, engine.line_height(font));
  EXPECT_NE(wang.coverage, li.coverage);
  // Mixed text: the Latin part is drawn as it is alone, the rest follows at its measured place.
  const TextBitmap latin = engine.render(font, "Ada ");
  const TextBitmap mixed = engine.render(font, "Ada 王");
  EXPECT_EQ(engine.text_width(font, "Ada 王"), mixed.width);
  for (int y = 0; y < latin.height; ++y)
    for (int x = 0; x < engine.text_width(font, "Ada"); ++x)
      ASSERT_EQ(mixed.coverage[static_cast<std::size_t>(y) * mixed.width + x],
                latin.coverage[static_cast<std::size_t>(y) * latin.width + x]);
  const auto ink = std::count_if(mixed.coverage.begin(), mixed.coverage.end(), [](std::uint8_t c) { return c > 128; }) -
                   std::count_if(latin.coverage.begin(), latin.coverage.end(), [](std::uint8_t c) { return c > 128; });
  EXPECT_GT(ink, 10);
}

}  // namespace
}  // namespace qorv
