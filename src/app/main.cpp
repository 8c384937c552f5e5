// Qorv 2000: starts the main menu on real windows and runs until the last window closes.
#include "app/program.h"
#include "platform/app.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/ttf_text.h"

int main() {
  qorv::SdlBackend backend;
  qorv::TtfTextEngine text;
  qorv::set_text_engine(&text);
  qorv::app().set_backend(&backend);
  qorv::start_program();
  qorv::app().run();
  qorv::finish_program();
  qorv::set_text_engine(nullptr);
  return 0;
}
