// Qorv 2000: starts the main menu on real windows and runs until the last window closes.
#include <signal.h>
#include <unistd.h>

#include "app/program.h"
#include "platform/app.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/ttf_text.h"

namespace {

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

}  // namespace

int main() {
  qorv::SdlBackend backend;
  end_on_hangup();
  qorv::TtfTextEngine text;
  qorv::set_text_engine(&text);
  qorv::app().set_backend(&backend);
  qorv::start_program();
  qorv::app().run();
  qorv::finish_program();
  qorv::set_text_engine(nullptr);
  return 0;
}
