// The game's windows on the headless backend in a fresh program folder of their own, for unit
// tests that drive the windows directly; every window is closed again after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "art/picture_provider.h"
#include "game/play_field.h"
#include "platform/app.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_text.h"
#include "platform/text.h"
#include "shell/windows.h"

namespace qorv {

// Makes and registers the windows the test has: all of them for a test of the app
// (support/all_windows.cpp), those below the main menu for a test of the play field
// (support/windows_below_menu.cpp).
void make_test_windows();

// The bytes of a file; "" when it cannot be read.
inline std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `Backend` is the headless backend or one that records more of what the game asks of it.
template <typename Backend = HeadlessBackend>
class HeadlessGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One engine for the whole run, as the program has.
    static TtfTextEngine engine;
    set_text_engine(&engine);
    set_picture_provider(&art::picture_provider());
    std::string pattern = (std::filesystem::temp_directory_path() / "qorv-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    backend_.set_program_folder(dir_.string());
    app().set_backend(&backend_);
    make_test_windows();
  }

  void TearDown() override {
    close_all_windows();
    std::filesystem::remove_all(dir_);
  }

  // The windows are the program's own objects and outlive a test. A running game refuses to
  // close, so its tick is stopped first; closing the play field or a side window brings the menu
  // back, so the menu goes last, and another round catches whatever a handler opened again.
  static void close_all_windows() {
    play_field_object().ball_timer.Enabled = false;
    for (int round = 0; round < 4 && app().any_loaded(); ++round) {
      for (FormName name : {FormName::GameOverDialog, FormName::ScoreBoard, FormName::PlayField, FormName::SkinsScreen,
                            FormName::AboutBox, FormName::MainMenu})
        form_object(name).Close();
    }
  }

  std::string settings_file() const { return (dir_ / "qorv.ini").string(); }
  void write_settings(const std::string& content) const { write_file("qorv.ini", content); }
  std::string read_settings() const { return read_bytes(settings_file()); }

  // A file of the program's folder (the credits, the settings), written as these bytes.
  void write_file(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  Backend backend_;
  std::filesystem::path dir_;
};

}  // namespace qorv
