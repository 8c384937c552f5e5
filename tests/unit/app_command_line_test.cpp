// The command line's --scale: the value it takes in either spelling, and what it refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace qorv {
namespace {

// Puts a program name in the argv[0] place, so a case lists only its options: {"--scale", "2"} is
// read with a count of 3. The list is a copy, so the insert leaves the case as it was. No null
// follows the last entry; the count alone marks the end.
CommandLine read(std::vector<const char*> args) {
  args.insert(args.begin(), "qorv2000");
  return read_command_line(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, TheScaleIsTakenFromOneToFour) {
  const struct {
    std::vector<const char*> args;
    CommandLine::Action action;
    // Empty when no --scale was given, which the first case keeps apart from an explicit 1.0.
    std::optional<double> scale;
  } cases[] = {
      {{}, CommandLine::Action::Play, std::nullopt},
      {{"--scale", "2"}, CommandLine::Action::Play, 2.0},
      {{"--scale=1.5"}, CommandLine::Action::Play, 1.5},
      {{"--scale", "1"}, CommandLine::Action::Play, 1.0},
      {{"--scale", "4"}, CommandLine::Action::Play, 4.0},
      {{"--scale", "2", "--scale", "3"}, CommandLine::Action::Play, 3.0},  // the last one given
      {{"--scale", "2", "--version"}, CommandLine::Action::Version, 2.0},
  };
  for (const auto& c : cases) {
    // back() on an empty list is undefined, so the case without arguments gets a name of its own.
    SCOPED_TRACE(c.args.empty() ? "none" : c.args.back());
    const CommandLine line = read(c.args);
    EXPECT_EQ(line.action, c.action) << line.wrong;
    // Exact comparison works because 1.5 and the whole numbers have exact binary forms.
    EXPECT_EQ(line.scale, c.scale);
  }
}

TEST(CommandLineTest, AScaleThatIsNoNumberFromOneToFourIsWrong) {
  const struct {
    std::vector<const char*> args;
    // The whole message, quoting the value as typed: "--scale=" has an empty value, while a bare
    // "--scale" has none.
    std::string wrong;
  } cases[] = {
      {{"--scale", "5"}, "option '--scale' takes a number from 1 to 4, not '5'"},
      {{"--scale", "0.5"}, "option '--scale' takes a number from 1 to 4, not '0.5'"},
      {{"--scale=big"}, "option '--scale' takes a number from 1 to 4, not 'big'"},
      {{"--scale="}, "option '--scale' takes a number from 1 to 4, not ''"},
      {{"--scale"}, "option '--scale' needs a value"},
      // A wrong value wins over --help, as any wrong argument does.
      {{"--help", "--scale", "x"}, "option '--scale' takes a number from 1 to 4, not 'x'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wrong);
    const CommandLine line = read(c.args);
    // The scale left behind by a refused line is not checked.
    EXPECT_EQ(line.action, CommandLine::Action::Wrong);
    EXPECT_EQ(line.wrong, c.wrong);
  }
}

}  // namespace
}  // namespace qorv
