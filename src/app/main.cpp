// Qorv 2000: starts the main menu on real windows and runs until the last window closes.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_menu.h"
#include "app/program.h"
#include "art/picture_provider.h"
#include "game/play_field.h"
#include "platform/app.h"
#include "platform/scale_choice.h"
#include "platform/sdl/desktop_scale.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/ttf_text.h"
#include "platform/session_stats.h"
#include "platform/settings_folder.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/twips.h"
#include "settings/schema.h"
#include "sound/effects.h"

namespace {

// Where the credits are read and qorv.ini kept, fixed by how this copy was built. The copy that
// `cmake --install` puts into bin/ is built with QORV_INSTALLED_DATA, the way from its own folder
// to share/qorv2000/; the copy in the build folder keeps both beside itself.
void choose_folders(qorv::SdlBackend& backend) {
  const std::string beside = backend.program_folder();
#ifdef QORV_INSTALLED_DATA
  const std::filesystem::path data = std::filesystem::path(beside) / QORV_INSTALLED_DATA;
  const std::filesystem::path readme = std::filesystem::path(beside) / QORV_INSTALLED_README;
  backend.set_program_folder(data.lexically_normal().string());
  backend.set_settings_folder(
      qorv::choose_settings_folder(beside, qorv::ini_schema::kFileName, qorv::players_data_folder,
                                   qorv::SettingsHome::kPlayersFolder, readme.lexically_normal().string()));
#else
  backend.set_settings_folder(qorv::choose_settings_folder(
      beside, qorv::ini_schema::kFileName, qorv::players_data_folder, qorv::SettingsHome::kBesideProgram, QORV_README));
#endif
}

// A hang-up (the terminal or the session going away) ends the game the way SIGTERM does, so the
// same clean end runs; a game started with hang-ups ignored (nohup) keeps ignoring them.
void end_on_hangup() {
  struct sigaction current {};
  if (::sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
  struct sigaction on_hangup {};
  on_hangup.sa_handler = [](int) { ::kill(::getpid(), SIGTERM); };
  ::sigemptyset(&on_hangup.sa_mask);
  ::sigaction(SIGHUP, &on_hangup, nullptr);
}

// The display scale, chosen once before the first window opens: the player's (--scale,
// QORV2000_SCALE), else the desktop's, lowered until the main menu and the play field (the largest
// windows, with their frames) fit the work area of the monitor they open on, the pointer's.
void choose_display_scale(const qorv::CommandLine& command_line, qorv::SdlBackend& backend) {
  const qorv::ScaleChoice choice = qorv::choose_desktop_scale(command_line.scale);
  if (!choice.note.empty()) std::fprintf(stderr, "%s\n", choice.note.c_str());
  // Frames in the game's own pixels, which grow with the scale as the rest of the window does.
  const std::vector<qorv::WindowSize> largest{
      {qorv::MainMenu::kClientWidth, qorv::MainMenu::kClientHeight,
       qorv::frame_metrics(qorv::BorderKind::FixedSingle, /*has_menu=*/true)},
      {qorv::PlayField::kClientWidth, qorv::PlayField::kClientHeight,
       qorv::frame_metrics(qorv::BorderKind::FixedSingle, /*has_menu=*/false)},
  };
  const qorv::ScaleFit fit = qorv::fit_scale(choice.scale, largest, qorv::work_area(backend.pointer_monitor()));
  if (!fit.note.empty()) std::fprintf(stderr, "%s\n", fit.note.c_str());
  qorv::set_display_scale(fit.scale);
}

}  // namespace

int main(int argc, char** argv) {
  qorv::open_standard_descriptors();
  // A file grown past the player's size limit (ulimit -f) fails its write with EFBIG, which the
  // game reports like any failed write, instead of ending the game without a word.
  ::signal(SIGXFSZ, SIG_IGN);
  // --help, --version and a wrong argument are answered before anything opens the display.
  const qorv::CommandLine command_line = qorv::read_command_line(argc, argv);
  if (command_line.action != qorv::CommandLine::Action::Play) return qorv::answer_command_line(command_line);
#ifdef QORV_STATS
  // The play benchmark's figures, written when the program ends, however it ends.
  static qorv::SessionStats stats;
  qorv::app().set_observer(&stats);
#endif
  // Library code never ends the program: what ends it early (asked to from outside, no display,
  // no font) comes here.
  try {
    // The pictures first: windows find theirs by name from the start.
    qorv::set_picture_provider(&qorv::art::picture_provider());
    qorv::set_sound_provider(&qorv::sound::sound_provider());
    qorv::SdlBackend backend;
    choose_display_scale(command_line, backend);
    choose_folders(backend);
    end_on_hangup();
    qorv::TtfTextEngine text;
    qorv::set_text_engine(&text);
    qorv::app().set_backend(&backend);
    struct Detach {
      ~Detach() {
        qorv::set_text_engine(nullptr);
        qorv::app().set_backend(nullptr);
        qorv::set_picture_provider(nullptr);
        qorv::set_sound_provider(nullptr);
      }
    } detach;
    qorv::start_program();
    qorv::app().run();
  } catch (const qorv::ProgramEnd& end) {
    std::fputs(end.message.c_str(), stderr);
    return end.status;
  }
  return 0;
}
