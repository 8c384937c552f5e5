// The game tick and the level loader on the play field: one pass with fifty bricks in play
// (yield, cursor confinement, ball step, brick scan, walls, paddle zones, lost-ball line), and
// setting up a level.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/windows.h"
#include "game/level_loader.h"
#include "game/play_field.h"
#include "game_setup.h"
#include "platform/app.h"

namespace qorv::bench {
namespace {

// The play field of a fresh game, shown, with its fifty bricks of level 1 in play.
PlayField& field_in_play() {
  game();
  PlayField& f = play_field();
  LoadLevel(1);
  f.Show();
  f.launch_prompt.Visible = false;
  return f;
}

// Passes run inside Timer1_Timer's own loop: the backend's pass hook puts the ball back on the
// same spot below the bricks, going up, before every pass (so no brick is ever hit and every pass
// does the same work) and stops the tick after a batch of passes.
void BM_TickPass(benchmark::State& state) {
  PlayField& f = field_in_play();
  BenchBackend& be = *game().backend;
  std::int64_t passes_left = 0;
  be.on_pass = [&] {
    f.ball.Left = 4000.0f;
    f.ball.Top = 4200.0f;
    f.ystep = static_cast<std::int16_t>(-f.ballspeed);
    f.xstep = f.ballspeed;
    if (--passes_left == 0) f.ball_timer.Enabled = false;
  };
  constexpr std::int64_t kBatch = 1000;
  while (state.KeepRunningBatch(kBatch)) {
    passes_left = kBatch;
    f.ball_timer.Enabled = true;
    be.advance(app().now_ns() + App::kPassPeriodNs);
    app().DoEvents();  // Timer1 is due: its tick runs the batch
  }
  be.on_pass = nullptr;
  state.counters["bricks_in_play"] = f.brickcount;
  if (f.brickcount != 50) state.SkipWithError("a brick was hit: the pass did not keep fifty bricks in play");
}
BENCHMARK(BM_TickPass);

// Each load sets up the level after the one before, so every brick moves and changes texture.
void BM_LoadLevel(benchmark::State& state) {
  PlayField& f = field_in_play();
  std::int16_t level = 1;
  for (auto _ : state) {
    level = static_cast<std::int16_t>(level % 5 + 1);
    LoadLevel(level);
    benchmark::DoNotOptimize(f.bricks(0).Left.get());
  }
  LoadLevel(1);
}
BENCHMARK(BM_LoadLevel);

}  // namespace
}  // namespace qorv::bench
