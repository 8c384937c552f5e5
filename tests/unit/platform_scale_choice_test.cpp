// Choosing the display scale: the places it may come from asked in order, each value read by its
// own rule and held to 1..4, and a scale the game's windows do not fit lowered in quarter steps.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/scale_choice.h"

namespace qorv {
namespace {

TEST(ScaleChoiceTest, AScaleAsThePlayerWritesItIsADecimalFromOneToFour) {
  const struct {
    const char* text;
    std::optional<double> scale;
  } cases[] = {
      {"1", 1.0},
      {"4", 4.0},
      {"1.5", 1.5},
      {"2.25", 2.25},
      {"3.", 3.0},
      {"0.99", std::nullopt},
      {"4.01", std::nullopt},
      {"0", std::nullopt},
      {"-2", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"2x", std::nullopt},
      {"1,5", std::nullopt},  // a decimal comma is not read as a point, whatever the locale
      {" 2", std::nullopt},
      {"2e0", std::nullopt},
      {"+2", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_scale(c.text), c.scale);
  }
}

TEST(ScaleChoiceTest, TheFirstUsablePlaceDecidesInOrder) {
  const struct {
    const char* what;
    ScaleSources sources;
    double scale;
    ScaleSource source;
  } cases[] = {
      {"nothing said", {}, 1.0, ScaleSource::Nothing},
      {"the option before all", {1.5, "3", "288", "4"}, 1.5, ScaleSource::Option},
      {"the variable before the desktop", {{}, "2.5", "192", "3"}, 2.5, ScaleSource::Environment},
      {"Xft.dpi before GDK_SCALE", {{}, {}, "144", "3"}, 1.5, ScaleSource::XftDpi},
      {"Xft.dpi of 96 is 1 and decides", {{}, {}, "96", "2"}, 1.0, ScaleSource::XftDpi},
      {"GDK_SCALE last", {{}, {}, {}, "2"}, 2.0, ScaleSource::GdkScale},
      // Values each place cannot mean pass the word to the next.
      {"an empty variable is not set", {{}, "", "192", {}}, 2.0, ScaleSource::XftDpi},
      {"Xft.dpi not a number", {{}, {}, "high", "2"}, 2.0, ScaleSource::GdkScale},
      {"Xft.dpi of 0", {{}, {}, "0", "3"}, 3.0, ScaleSource::GdkScale},
      {"Xft.dpi below 0", {{}, {}, "-96", "2"}, 2.0, ScaleSource::GdkScale},
      {"GDK_SCALE not whole", {{}, {}, {}, "1.5"}, 1.0, ScaleSource::Nothing},
      {"GDK_SCALE of 0", {{}, {}, {}, "0"}, 1.0, ScaleSource::Nothing},
      {"GDK_SCALE empty", {{}, {}, {}, ""}, 1.0, ScaleSource::Nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScaleChoice choice = choose_scale(c.sources);
    EXPECT_DOUBLE_EQ(choice.scale, c.scale);
    EXPECT_EQ(choice.source, c.source);
    EXPECT_EQ(choice.note, "");
  }
}

TEST(ScaleChoiceTest, EachDesktopValueBecomesAScaleHeldToOneToFour) {
  const struct {
    ScaleSources sources;
    double scale;
  } cases[] = {
      // Xft.dpi over 96.
      {{{}, {}, "192", {}}, 2.0},
      {{{}, {}, "144", {}}, 1.5},
      {{{}, {}, "120", {}}, 1.25},
      {{{}, {}, "100", {}}, 100.0 / 96.0},
      {{{}, {}, "96.0", {}}, 1.0},
      {{{}, {}, " 192\t", {}}, 2.0},
      {{{}, {}, "72", {}}, 1.0},
      {{{}, {}, "480", {}}, 4.0},
      // GDK_SCALE as it is.
      {{{}, {}, {}, "3"}, 3.0},
      {{{}, {}, {}, "8"}, 4.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sources.xft_dpi.value_or(c.sources.gdk_scale.value_or("")));
    EXPECT_DOUBLE_EQ(choose_scale(c.sources).scale, c.scale);
  }
}

TEST(ScaleChoiceTest, AnUnusableVariableIsIgnoredWithOneLine) {
  const struct {
    const char* value;
    const char* shown;
  } cases[] = {
      {"5", "5"}, {"0.5", "0.5"}, {"big", "big"}, {"2\nx", "2?x"},  // one line whatever the variable holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const ScaleChoice choice = choose_scale({{}, c.value, "192", {}});
    EXPECT_DOUBLE_EQ(choice.scale, 2.0);
    EXPECT_EQ(choice.source, ScaleSource::XftDpi);
    EXPECT_EQ(choice.note, std::string("qorv2000: QORV2000_SCALE=") + c.shown +
                               " is not a number from 1 to 4 (such as 1.5); ignored");
  }
}

// A window of 600 x 400 pixels at 1x (9000 x 6000 twips), and the same inside a frame.
const WindowSize kBare{9000, 6000, {}};
const WindowSize kFramed{9000, 6000, {10, 20, 10, 10}};

TEST(ScaleChoiceTest, TheOuterSizeGrowsWithTheScaleFrameIncluded) {
  const struct {
    WindowSize window;
    double scale;
    int w, h;
  } cases[] = {
      {kBare, 1.0, 600, 400},
      {kBare, 2.5, 1500, 1000},
      {kFramed, 1.0, 620, 430},
      {kFramed, 2.0, 1240, 860},
      {kFramed, 1.5, 930, 645},
      // Each side of the frame rounds as a length of the game's own pixels does: 10 * 1.25 is 13.
      {kFramed, 1.25, 776, 538},
      // 8805 twips at 1.5 are 880.5 pixels, rounded up.
      {{8805, 5760, {}}, 1.5, 881, 576},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(outer_width_px(c.window, c.scale), c.w);
    EXPECT_EQ(outer_height_px(c.window, c.scale), c.h);
  }
}

TEST(ScaleChoiceTest, AScaleTheWindowsDoNotFitIsLoweredInQuarterSteps) {
  const struct {
    const char* what;
    double asked;
    std::vector<WindowSize> windows;
    Rect area;
    double scale;
  } cases[] = {
      {"fits as asked", 2.0, {kBare}, {0, 0, 1920, 1080}, 2.0},
      {"fits exactly", 2.0, {kFramed}, {0, 0, 1240, 860}, 2.0},
      {"a pixel too narrow", 2.0, {kFramed}, {0, 0, 1239, 860}, 1.75},
      {"a pixel too low", 2.0, {kFramed}, {0, 0, 1240, 859}, 1.75},
      {"several steps down", 3.0, {kBare}, {0, 0, 1920, 1040}, 2.5},
      {"off the quarters: down to the one below", 100.0 / 96.0 * 2, {kBare}, {0, 0, 1240, 900}, 2.0},
      {"never below 1", 3.0, {kBare}, {0, 0, 500, 300}, 1.0},
      {"the window that fits worst decides", 2.0, {kBare, {4500, 7500, {}}}, {0, 0, 1300, 999}, 1.75},
      {"where the area is placed does not matter", 2.0, {kFramed}, {1920, 200, 1239, 860}, 1.75},
      {"an area not known fits anything", 4.0, {kBare}, {}, 4.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(fit_scale(c.asked, c.windows, c.area).scale, c.scale);
  }
}

TEST(ScaleChoiceTest, ALoweredScaleIsToldInOneLine) {
  EXPECT_EQ(fit_scale(3.0, {kBare}, {0, 0, 1920, 1040}).note,
            "qorv2000: a scale of 3 does not fit this screen's work area (1920 x 1040); using 2.5");
  EXPECT_EQ(fit_scale(1.25, {kBare}, {0, 0, 700, 480}).note,
            "qorv2000: a scale of 1.25 does not fit this screen's work area (700 x 480); using 1");
  // Nothing to tell where nothing was lowered, also where even 1 does not fit.
  EXPECT_EQ(fit_scale(2.0, {kBare}, {0, 0, 1920, 1080}).note, "");
  EXPECT_EQ(fit_scale(1.0, {kBare}, {0, 0, 500, 300}).note, "");
}

TEST(ScaleChoiceTest, AScaleIsShownAsWrittenWithoutTrailingZeros) {
  EXPECT_EQ(format_scale(3.0), "3");
  EXPECT_EQ(format_scale(2.5), "2.5");
  EXPECT_EQ(format_scale(1.25), "1.25");
  EXPECT_EQ(format_scale(100.0 / 96.0), "1.042");
}

}  // namespace
}  // namespace qorv
