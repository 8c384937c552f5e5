// The options, one row each: adding one is adding a row (and, for one with a value, what it sets
// in CommandLine).
#include "app/command_line.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/scale_choice.h"

#ifndef QORV_VERSION
#define QORV_VERSION "2.0"
#endif

namespace qorv {

namespace {

constexpr const char* kProgram = "qorv2000";

struct Option {
  const char* name;
  const char* value;  // the name of its value in the help (nullptr: it takes none)
  const char* help;
  // Takes the option (and its value) into the command line; returns what was wrong, or nothing.
  std::string (*take)(CommandLine& line, std::string_view value);
};

const Option kOptions[] = {
    {"--help", nullptr, "show this help and exit",
     [](CommandLine& line, std::string_view) {
       line.action = CommandLine::Action::Help;
       return std::string();
     }},
    {"--version", nullptr, "show the version and exit",
     [](CommandLine& line, std::string_view) {
       line.action = CommandLine::Action::Version;
       return std::string();
     }},
    {"--scale", "S", "draw S times as large, from 1 to 4 (such as 1.5)",
     [](CommandLine& line, std::string_view value) {
       line.scale = parse_scale(value);
       if (!line.scale) return "option '--scale' takes a number from 1 to 4, not '" + std::string(value) + "'";
       return std::string();
     }},
};

const Option* find_option(std::string_view name) {
  for (const Option& option : kOptions)
    if (name == option.name) return &option;
  return nullptr;
}

CommandLine wrong(std::string what) {
  CommandLine line;
  line.action = CommandLine::Action::Wrong;
  line.wrong = std::move(what);
  return line;
}

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv) {
  CommandLine line;
  // The first of --help and --version wins; a wrong argument anywhere wins over both.
  CommandLine::Action asked = CommandLine::Action::Play;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option with a value takes it as the next argument or after '=' (--name=VALUE).
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const Option* option = arg.starts_with("--") ? find_option(name) : nullptr;
    if (!option) return wrong("unknown option '" + std::string(arg) + "'");
    std::string_view value;
    if (option->value) {
      if (equals != std::string_view::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        return wrong("option '" + std::string(name) + "' needs a value");
      }
    } else if (equals != std::string_view::npos) {
      return wrong("option '" + std::string(name) + "' takes no value");
    }
    if (std::string what = option->take(line, value); !what.empty()) return wrong(std::move(what));
    if (asked == CommandLine::Action::Play) asked = line.action;
  }
  line.action = asked;
  return line;
}

std::string usage_line() {
  std::string usage = std::string("Usage: ") + kProgram;
  for (const Option& option : kOptions) {
    usage += std::string(" [") + option.name;
    if (option.value) usage += std::string(" ") + option.value;
    usage += "]";
  }
  return usage + "\n";
}

std::string help_text() {
  std::string text = usage_line();
  text += "A brick-breaker: steer the paddle with the mouse, keep the ball in play and clear five levels.\n\n";
  std::size_t width = 0;
  auto shown = [](const Option& option) {
    return std::string(option.name) + (option.value ? std::string(" ") + option.value : std::string());
  };
  for (const Option& option : kOptions) width = std::max(width, shown(option).size());
  for (const Option& option : kOptions) {
    const std::string left = shown(option);
    text += "  " + left + std::string(width - left.size() + 2, ' ') + option.help + "\n";
  }
  text += "\nSettings and high scores are kept in qorv.ini; the manual page qorv2000(6) says where.\n";
  return text;
}

std::string version_text() { return std::string(kProgram) + " " + QORV_VERSION + "\n"; }

int answer_command_line(const CommandLine& command_line) {
  switch (command_line.action) {
    // An answer that cannot be written (standard output closed or full) is a failure.
    case CommandLine::Action::Help:
      return std::fputs(help_text().c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    case CommandLine::Action::Version:
      return std::fputs(version_text().c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    case CommandLine::Action::Wrong:
      std::fprintf(stderr, "%s: %s\n%sTry '%s --help' for more.\n", kProgram, command_line.wrong.c_str(),
                   usage_line().c_str(), kProgram);
      return 2;
    case CommandLine::Action::Play: break;
  }
  return 0;
}

}  // namespace qorv
