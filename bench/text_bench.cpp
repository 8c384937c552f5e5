// What a label's text costs: the letters of a new caption laid out and drawn into coverage, and
// its width measured, as every repaint of a changed label does. Latin text in the asked font is
// the common case; the names in other scripts take their letters from another font.
#include <benchmark/benchmark.h>

#include <string>

#include "game_setup.h"
#include "platform/text.h"

namespace qorv::bench {
namespace {

const FontSpec kPlate{"Verdana", 18.0f, true, true};  // the game-over dialog's score plate

// A new caption each time, so that no cache of the engine answers.
std::string caption(const char* prefix, int n) { return prefix + std::to_string(n); }

void BM_TextRenderLatin(benchmark::State& state) {
  game();
  int n = 0;
  for (auto _ : state) {
    TextBitmap bm = text_engine().render(kPlate, caption("Score: ", ++n));
    benchmark::DoNotOptimize(bm.coverage.data());
  }
}
BENCHMARK(BM_TextRenderLatin);

void BM_TextWidthLatin(benchmark::State& state) {
  game();
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(text_engine().text_width(kPlate, caption("Score: ", ++n)));
}
BENCHMARK(BM_TextWidthLatin);

// A name in Chinese characters with a number: the letters come from a font found by fontconfig.
void BM_TextRenderOtherScript(benchmark::State& state) {
  game();
  int n = 0;
  for (auto _ : state) {
    TextBitmap bm = text_engine().render(kPlate, caption("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E ", ++n));
    benchmark::DoNotOptimize(bm.coverage.data());
  }
}
BENCHMARK(BM_TextRenderOtherScript);

}  // namespace
}  // namespace qorv::bench
