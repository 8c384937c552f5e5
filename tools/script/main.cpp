// qorv-script [--dir DIR] [--check-damage] [--scale S] SCRIPT: runs a scenario against the game on the headless
// backend; with --check-damage every partly drawn frame is compared with the whole window drawn.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "app/program.h"
#include "app/windows.h"
#include "art/picture_provider.h"
#include "platform/app.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/scale_choice.h"
#include "platform/sdl/ttf_text.h"
#include "platform/settings_folder.h"
#include "platform/system.h"
#include "platform/twips.h"
#include "script/runner.h"
#include "settings/schema.h"

#if defined(__SANITIZE_ADDRESS__)
#define QORV_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QORV_LEAK_CHECK 1
#endif
#endif
#if QORV_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr const char* kUsage = "usage: qorv-script [--dir DIR] [--check-damage] [--scale S] SCRIPT\n";

struct Options {
  std::string dir = ".";
  std::string script;
  bool check_damage = false;
};

// The command line; nothing (after a message) when it cannot be run.
std::optional<Options> parse_options(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dir" && i + 1 < argc) {
      o.dir = argv[++i];
    } else if (arg == "--check-damage") {
      o.check_damage = true;
    } else if (arg == "--scale" && i + 1 < argc) {
      // The display scale the windows are drawn at (1 to 4); the game itself is the same.
      const std::optional<double> scale = qorv::parse_scale(argv[++i]);
      if (!scale) {
        std::cerr << "qorv-script: --scale takes a number from 1 to 4\n";
        return std::nullopt;
      }
      qorv::set_display_scale(*scale);
    } else if (o.script.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) {
      o.script = arg;
    } else {
      std::cerr << kUsage;
      return std::nullopt;
    }
  }
  if (o.script.empty()) {
    std::cerr << kUsage;
    return std::nullopt;
  }
  return o;
}

// The script's text, from its file or standard input ("-").
std::optional<std::string> read_script(const std::string& script) {
  if (script == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  std::ifstream in(script, std::ios::binary);
  if (!in) {
    std::cerr << "qorv-script: cannot read " << script << '\n';
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
  qorv::open_standard_descriptors();
  // A file grown past the player's size limit (ulimit -f) fails its write with EFBIG, which the
  // game reports like any failed write, instead of ending the game without a word.
  ::signal(SIGXFSZ, SIG_IGN);
  const std::optional<Options> options = parse_options(argc, argv);
  if (!options) return 2;
  const std::string& dir = options->dir;
  const std::string& script = options->script;
  const bool check_damage = options->check_damage;
  const std::optional<std::string> read = read_script(script);
  if (!read) return 2;
  const std::string& text = *read;

  qorv::HeadlessBackend backend;
  backend.set_program_folder(dir);
  backend.check_damage(check_damage);
  // qorv.ini goes where qorv2000 would put it: DIR, or the player's own folder when DIR is read-only.
  backend.set_settings_folder(
      qorv::choose_settings_folder(dir, qorv::ini_schema::kFileName, qorv::players_data_folder));
  // What ends the program from inside the platform (no font) ends the script with its message.
  int status = 0;
  std::optional<qorv::TtfTextEngine> text_engine;  // lives until the end, as the windows use it
  try {
    qorv::set_text_engine(&text_engine.emplace());
    qorv::set_picture_provider(&qorv::art::picture_provider());
    qorv::app().set_backend(&backend);
    qorv::create_all_windows();

    qorv::script::Runner runner(backend, std::cout, std::cerr);
    // Pictures for `match` lie beside the script (or in QORV_SHOTS_DIR); QORV_UPDATE_SHOTS=1 writes
    // them afresh.
    if (const char* shots = std::getenv("QORV_SHOTS_DIR"); shots && *shots) runner.shots_folder = shots;
    else if (script != "-") runner.shots_folder = std::filesystem::absolute(script).parent_path().string();
    const char* update = std::getenv("QORV_UPDATE_SHOTS");
    runner.update_shots = update && std::string(update) == "1";
    runner.start = [] { qorv::start_program(); };
    // Each command's effect is put on the screen at once, not only at the game's yields.
    if (check_damage) runner.after_command = [] { qorv::app().paint(true); };
    status = runner.run(text);
  } catch (const qorv::ProgramEnd& end) {
    std::cerr << end.message;
    status = end.status;
  }
  if (check_damage) {
    const auto& check = backend.damage_check();
    std::cerr << "qorv-script: damage check: " << check.presents << " presents, " << check.part_presents
              << " of them in part, " << check.faults << " differed from the whole window drawn afresh\n";
    if (check.faults > 0) {
      std::cerr << "qorv-script: first difference: " << check.first_fault << '\n';
      if (status == 0) status = 1;
    }
  }
  std::cout.flush();
#if QORV_LEAK_CHECK
  // _Exit skips LeakSanitizer's own check at exit, so every scenario would pass unchecked: look
  // now, while the game's objects are still reachable and only what was really lost shows.
  __lsan_do_leak_check();
#endif
  // Leave at once: windows may still be in the middle of the game, which is not to be unwound.
  std::_Exit(status);
}
