// One-time set-up of the game for the benchmarks.
#include "game_setup.h"

#include <cstdlib>
#include <fstream>

#include "app/windows.h"
#include "art/picture_provider.h"
#include "platform/app.h"
#include "platform/sdl/ttf_text.h"

namespace qorv::bench {

std::string full_settings_text() {
  std::string s = "[Scores]\n";
  const int scores[] = {2450, 2100, 1800, 1500, 1210, 990, 700, 420, 150, 0};
  const char* names[] = {"Ada", "Grace", "Linus", "Ken", "Dennis", "Barbara", "Edsger", "Donald", "Niklaus", "Empty"};
  // The two sections pair up by key number: SCORE1 is 2450 here and Ada under [Names], down to
  // SCORE10 with 0 and Empty.
  for (int i = 0; i < 10; ++i) s += "SCORE" + std::to_string(i + 1) + "=" + std::to_string(scores[i]) + "\n";
  s += "[Names]\n";
  for (int i = 0; i < 10; ++i) s += "SCORE" + std::to_string(i + 1) + "=" + names[i] + "\n";
  s += "[Skins]\nBALL=2400\nPADDLE=Paddle3\n[Settings]\nBALLSPEED=20\n";
  return s;
}

GameSetup& game() {
  static GameSetup setup = [] {
    char templ[] = "/tmp/qorv-bench-XXXXXX";
    const char* dir = mkdtemp(templ);
    // If mkdtemp cannot make a fresh folder, the files go straight into /tmp.
    GameSetup g{dir ? dir : "/tmp", "", nullptr};
    g.ini = g.folder + "/qorv.ini";
    std::ofstream(g.ini) << full_settings_text();
    std::ofstream(g.folder + "/credits.txt") << "Qorv 2000\n\nThanks for playing.\n";
    // Static because g.backend still points to it after this lambda has returned.
    static BenchBackend backend(g.folder);
    static TtfTextEngine text;
    set_text_engine(&text);
    set_picture_provider(&art::picture_provider());
    app().set_backend(&backend);
    // The windows come last, once the settings file is written and closed and the text engine,
    // pictures and backend are set.
    create_all_windows();
    g.backend = &backend;
    return g;
  }();
  return setup;
}

}  // namespace qorv::bench
