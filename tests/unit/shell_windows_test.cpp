// The windows by name: a name finds the window registered under it, loaded or as it is, and a name
// nobody registered is an error rather than some other window.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "shell/windows.h"

namespace qorv {
namespace {

class Probe : public Form {
 public:
  explicit Probe(const char* name) : Form(name) {}
  void Form_Load() override { ++loads; }
  int loads = 0;

 protected:
  void create_controls() override {}
};

class WindowsByName : public ::testing::Test {
 protected:
  void SetUp() override { app().set_backend(&backend_); }
  void TearDown() override {
    for (Probe* p : {&play_field_, &menu_, &other_menu_}) p->Close();
  }
  HeadlessBackend backend_;
  Probe play_field_{"Form1"}, menu_{"Form2"}, other_menu_{"Form2"};
};

TEST_F(WindowsByName, FindsEachWindowByItsOwnNameAndLoadsItOnlyWhenAsked) {
  register_form(FormName::PlayField, play_field_);
  register_form(FormName::MainMenu, menu_);

  EXPECT_EQ(&form_object(FormName::MainMenu), &menu_);
  EXPECT_FALSE(menu_.loaded());
  EXPECT_EQ(&form(FormName::PlayField), &play_field_);
  EXPECT_TRUE(play_field_.loaded());
  EXPECT_FALSE(menu_.loaded());
  EXPECT_FALSE(play_field_.Visible.get());
  // A loaded window is not loaded again.
  form(FormName::PlayField);
  EXPECT_EQ(play_field_.loads, 1);

  register_form(FormName::MainMenu, other_menu_);
  EXPECT_EQ(&form(FormName::MainMenu), &other_menu_);
  EXPECT_EQ(other_menu_.loads, 1);
  EXPECT_EQ(menu_.loads, 0);
}

TEST_F(WindowsByName, ANameNobodyRegisteredIsAnError) {
  EXPECT_THROW(form_object(FormName::AboutBox), std::logic_error);
  EXPECT_THROW(form(FormName::AboutBox), std::logic_error);
}

}  // namespace
}  // namespace qorv
