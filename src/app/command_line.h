// The program's command line: the options it knows, what each asks for, and the answers to
// --help and --version, given before anything opens the display.
#pragma once

#include <optional>
#include <string>

namespace qorv {

struct CommandLine {
  // Play: start the game; Help, Version: print the answer and end; Wrong: an argument the program
  // does not know, or a value it cannot take.
  enum class Action { Play, Help, Version, Wrong };
  Action action = Action::Play;
  std::string wrong;  // what was wrong, for Action::Wrong
  // --scale S: the display scale asked for, 1 to 4; nothing when not given.
  std::optional<double> scale;
};

CommandLine read_command_line(int argc, const char* const* argv);

// Prints the answer a command line asks for (--help and --version on standard output, a wrong
// argument and the usage line on standard error) and returns the exit status: 0, or 2 when wrong.
int answer_command_line(const CommandLine& command_line);

// The texts themselves.
std::string help_text();
std::string usage_line();
std::string version_text();

}  // namespace qorv
