// Drawing one frame of a window with the software renderer into a pixel buffer: what every
// repaint of a real window costs before the copy to the screen.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "app/main_menu.h"
#include "app/windows.h"
#include "game/level_loader.h"
#include "game/play_field.h"
#include "game_setup.h"
#include "platform/render.h"
#include "platform/sdl/sdl_backend.h"
#include "scores/game_over.h"

namespace qorv::bench {
namespace {

// The play field during play: fifty bricks, paddle, ball and the heads-up line. Between frames
// the ball moves and the score changes now and then, as in a game.
void BM_RenderPlayField(benchmark::State& state) {
  game();
  PlayField& f = play_field();
  LoadLevel(1);
  f.launch_prompt.Visible = false;
  Renderer renderer;
  Raster raster;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    f.ball.Left = static_cast<float>(1000 + (frame * 20) % 6000);
    f.ball.Top = static_cast<float>(4000 - (frame * 20) % 600);
    if (frame % 30 == 0) f.scorecard.Caption = "Score: " + std::to_string(frame / 30 * 10);
    renderer.render(f, raster);
    benchmark::DoNotOptimize(raster.pixels.data());
  }
  state.counters["pixels"] = static_cast<double>(raster.pixels.size());
}
BENCHMARK(BM_RenderPlayField);

// The main menu: the brick wall, the directions text, the speed bar, the entries and the menu bar.
void BM_RenderMainMenu(benchmark::State& state) {
  game();
  MainMenu& f = main_menu();
  Renderer renderer;
  Raster raster;
  for (auto _ : state) {
    renderer.render(f, raster);
    benchmark::DoNotOptimize(raster.pixels.data());
  }
  state.counters["pixels"] = static_cast<double>(raster.pixels.size());
}
BENCHMARK(BM_RenderMainMenu);

// One frame of play: the ball has moved a few pixels (four passes of its step) and the paddle
// follows the pointer; now and then the score changes.
void play_frame(PlayField& f, int frame) {
  const float x = static_cast<float>(1000 + (frame * 60) % 6000);
  f.ball.Left = x;
  f.ball.Top = static_cast<float>(4000 - (frame * 60) % 600);
  f.paddle.Left = x - 600;
  if (frame % 30 == 0) f.scorecard.Caption = "Score: " + std::to_string(frame / 30 * 10);
}

// Play frames presented on a real window surface (SDL's dummy video driver keeps one in memory);
// the display server's part is not in these figures. Whole: the frame drawn, compared with what
// the window shows and the changed part copied. Changed only, as the game presents them: the
// places the ball, the paddle and the score left and took are drawn, copied and sent.
void present_play_frames(benchmark::State& state, bool changed_only) {
  game();
  PlayField& f = play_field();
  LoadLevel(1);
  f.launch_prompt.Visible = false;
  SdlBackend sdl;
  sdl.show_window(f);
  f.take_damage();
  sdl.present(f);
  int frame = 0;
  std::size_t rects = 0;
  for (auto _ : state) {
    play_frame(f, ++frame);
    const Damage damage = f.take_damage();
    rects += damage.rects().size();
    if (changed_only) sdl.present_areas(f, damage.rects());
    else sdl.present(f);
  }
  if (changed_only)
    state.counters["rects"] = benchmark::Counter(static_cast<double>(rects), benchmark::Counter::kAvgIterations);
  sdl.destroy_window(f);
}
void BM_PresentPlayField(benchmark::State& state) { present_play_frames(state, false); }
void BM_PresentPlayFieldChanged(benchmark::State& state) { present_play_frames(state, true); }
BENCHMARK(BM_PresentPlayField);
BENCHMARK(BM_PresentPlayFieldChanged);

// The road not taken, for comparison: the same frames through SDL's own software renderer (a
// streaming texture updated with the whole frame, copied and presented), as a program built on
// SDL_Renderer without a GPU would draw them.
void BM_PresentThroughSdlRenderer(benchmark::State& state) {
  game();
  PlayField& f = play_field();
  LoadLevel(1);
  f.launch_prompt.Visible = false;
  Renderer renderer;
  Raster raster;
  renderer.render(f, raster);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* w = SDL_CreateWindow("bench", 0, 0, raster.width, raster.height, SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* t =
      r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, raster.width, raster.height)
        : nullptr;
  if (!t) {
    state.SkipWithError(SDL_GetError());
  } else {
    int frame = 0;
    for (auto _ : state) {
      ++frame;
      f.ball.Left = static_cast<float>(1000 + (frame * 20) % 6000);
      f.ball.Top = static_cast<float>(4000 - (frame * 20) % 600);
      renderer.render(f, raster);
      SDL_UpdateTexture(t, nullptr, raster.pixels.data(), raster.width * 4);
      SDL_RenderCopy(r, t, nullptr, nullptr);
      SDL_RenderPresent(r);
    }
  }
  if (t) SDL_DestroyTexture(t);
  if (r) SDL_DestroyRenderer(r);
  if (w) SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_PresentThroughSdlRenderer);

// A blink of the name box's caret in the game-over dialog: only the box is drawn and sent
// (present_areas), against the whole window drawn, compared and the change sent (present).
void caret_blinks(benchmark::State& state, bool box_only) {
  game();
  play_field().Tag = "score5";
  GameOverDialog& dialog = game_over_dialog_object();
  dialog.Show();
  SdlBackend sdl;
  sdl.show_window(dialog);
  sdl.present(dialog);
  TextBox& box = dialog.name_box;
  box.Text = "Ada Lovelace";
  sdl.present(dialog);
  const int x = static_cast<int>(box.Left.get() / kTwipsPerPixel), y = static_cast<int>(box.Top.get() / kTwipsPerPixel);
  const int w = static_cast<int>(box.Width.get() / kTwipsPerPixel),
            h = static_cast<int>(box.Height.get() / kTwipsPerPixel);
  for (auto _ : state) {
    box.caret_on = !box.caret_on;
    if (box_only) sdl.present_areas(dialog, {Rect{x, y, w, h}});
    else sdl.present(dialog);
  }
  sdl.destroy_window(dialog);
  dialog.Close();
  play_field().Tag = "";
}
void BM_CaretBlinkBoxOnly(benchmark::State& state) { caret_blinks(state, true); }
void BM_CaretBlinkWholeWindow(benchmark::State& state) { caret_blinks(state, false); }
BENCHMARK(BM_CaretBlinkBoxOnly);
BENCHMARK(BM_CaretBlinkWholeWindow);

}  // namespace
}  // namespace qorv::bench
