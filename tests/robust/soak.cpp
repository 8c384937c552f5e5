// qorv-soak: many complete games in one run of the game, driven by qorv-script's runner with a
// player added: while a ball is in play the pointer keeps the paddle under it, then after a while
// steps aside so the ball is lost. Each game: launch, play, lose three balls, name a new high score
// on the board or leave the game-over dialog, and a new game. Live heap and resident memory are
// measured after the first game and after the last.
//
//   qorv-soak [--games N] [--dir DIR] [--max-growth KB]   exit 0 when every game ran and the heap
//                                                         grew by at most KB (default 512)
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/program.h"
#include "app/windows.h"
#include "art/picture_provider.h"
#include "game/play_field.h"
#include "platform/app.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_text.h"
#include "script/runner.h"

#if defined(__SANITIZE_ADDRESS__)
#define QORV_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QORV_ASAN 1
#endif
#endif
#if QORV_ASAN
#include <sanitizer/lsan_interface.h>
// From the sanitizer's allocator interface, which gcc does not ship a header for.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace qorv {
namespace {

// Below the paddle, inside the mouse catcher: a pointer there steers and touches no other control.
constexpr float kPointerRow = 5762;
constexpr float kFieldMiddle = 4425;

// Bytes of heap in use, as the allocator counts them (under AddressSanitizer its own count).
std::size_t heap_in_use() {
#if QORV_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

std::size_t resident_kb() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) / 1024;
}

// The runner with a player's hand on the mouse.
class Player : public script::Runner {
 public:
  using Runner::Runner;

  int follow_passes = 0;  // passes of each ball spent under it before stepping aside
  long long passes = 0;

  void pass_started() override {
    PlayField& field = play_field_object();
    if (field.loaded() && field.Visible.get() && field.ball_timer.Enabled.get()) {
      ++passes;
      const float ball_x = field.ball.Left.get() + field.ball.Width.get() / 2;
      const float x = ++ball_passes_ <= follow_passes ? ball_x : (ball_x < kFieldMiddle ? 8400.0f : 450.0f);
      InputEvent move;
      move.kind = InputEvent::Kind::MouseMove;
      move.form = &field;
      move.x = x;
      move.y = kPointerRow;
      app().post(move);  // delivered at this pass's yield, as a real move would be
    }
    Runner::pass_started();
  }

  void tick_ended() override {
    ball_passes_ = 0;
    Runner::tick_ended();
  }

 private:
  int ball_passes_ = 0;
};

constexpr const char* kNewGameFromMenu = "move Form2.Label6\nclick Form2.Label9\nexpect Form1.Visible true\n";
constexpr const char* kOneBall = "click Form1.Image1 4000 5762\npasses 50000\nexpect Form1.Timer1.Enabled false\n";

}  // namespace
}  // namespace qorv

int main(int argc, char** argv) {
  int games = 200;
  long max_growth_kb = 512;
  std::string dir;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--games") games = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--dir") dir = argv[i + 1];
    else if (option == "--max-growth") max_growth_kb = std::atol(argv[i + 1]);
  }
  namespace fs = std::filesystem;
  const bool own_dir = dir.empty();
  if (own_dir) {
    std::string pattern = (fs::temp_directory_path() / "qorv-soak-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 2;
    dir = pattern;
  }

  qorv::HeadlessBackend backend;
  backend.set_program_folder(dir);
  qorv::TtfTextEngine text_engine;
  qorv::set_text_engine(&text_engine);
  qorv::set_picture_provider(&qorv::art::picture_provider());
  qorv::app().set_backend(&backend);
  qorv::create_all_windows();
  qorv::Player player(backend, std::cout, std::cerr);
  player.start = [] { qorv::start_program(); };

  int game = 0;
  auto run = [&](const std::string& script) {
    if (player.run(script) == qorv::script::Runner::kOk) return true;
    std::cerr << "qorv-soak: game " << game << " went wrong in:\n" << script;
    return false;
  };

  std::size_t heap_start = 0, rss_start = 0;
  int high_scores = 0;
  bool ok = run(std::string("start\n") + qorv::kNewGameFromMenu);
  for (game = 1; ok && game <= games; ++game) {
    for (int ball = 0; ok && ball < 3; ++ball) {
      // How long the player keeps up changes from ball to ball, so games end with different scores.
      player.follow_passes = 300 + ((game * 3 + ball) * 173) % 2400;
      ok = run(qorv::kOneBall);
    }
    ok = ok && run("expect Form4.Visible true\n");
    if (!ok) break;
    if (!qorv::play_field_object().Tag.get().empty()) {
      ++high_scores;
      ok = run("type Form4 \"Soak " + std::to_string(game) + "\"\nkey Form4 13\nexpect Form6.Visible true\n" +
               "move Form6.Label8\nclick Form6.Label10\nexpect Form2.Visible true\n" + qorv::kNewGameFromMenu);
    } else if (game % 2 == 0) {
      ok = run("move Form4.Label6\nclick Form4.Label9\nexpect Form1.Visible true\n");  // New Game! in the dialog
    } else {
      ok = run(std::string("move Form4.Label3\nclick Form4.Label4\nexpect Form2.Visible true\n") +  // Exit Game
               qorv::kNewGameFromMenu);
    }
    // The headless backend records every confinement of the pointer and every sound for scripts to
    // print; a real screen keeps no such record, so it is emptied after each game and not counted as
    // the game's.
    backend.take_calls();
    backend.take_sounds();
    if (game == 1) {
      heap_start = qorv::heap_in_use();
      rss_start = qorv::resident_kb();
    }
  }
  const std::size_t heap_end = qorv::heap_in_use(), rss_end = qorv::resident_kb();
  const long growth_kb = (static_cast<long>(heap_end) - static_cast<long>(heap_start)) / 1024;
  std::printf(
      "games: %d of %d (%d new high scores, %lld passes); heap in use after game 1: %zu KB, after the "
      "last: %zu KB (%+ld KB); resident: %zu KB -> %zu KB\n",
      ok ? games : 0, games, high_scores, player.passes, heap_start / 1024, heap_end / 1024, growth_kb, rss_start,
      rss_end);
  std::fflush(stdout);
  if (own_dir) fs::remove_all(dir);
  const int status = !ok ? 1 : growth_kb > max_growth_kb ? 3 : 0;
  if (status == 3)
    std::fprintf(stderr, "qorv-soak: the heap grew by %ld KB (more than %ld)\n", growth_kb, max_growth_kb);
#if QORV_ASAN
  __lsan_do_leak_check();  // _Exit would skip it
#endif
  // As qorv-script does: the game's windows are not unwound.
  std::_Exit(status);
}
