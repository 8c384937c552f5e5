// ReadINI and WriteINI on a full settings file: the game reads every setting afresh at each use,
// so these sit on the paths of the menu, the play field set-up and the high-score board.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "game_setup.h"
#include "settings/ini.h"

namespace qorv::bench {
namespace {

std::string fresh_settings_file(const std::string& name) {
  const std::string path = game().folder + "/" + name;
  std::ofstream(path) << full_settings_text();
  return path;
}

// The first key of the first section and the last key of the last one.
void BM_ReadINI(benchmark::State& state, const char* section, const char* key) {
  const std::string path = fresh_settings_file("read.ini");
  for (auto _ : state) benchmark::DoNotOptimize(ReadINI(section, key, path));
}
BENCHMARK_CAPTURE(BM_ReadINI, first_key, "Scores", "SCORE1");
BENCHMARK_CAPTURE(BM_ReadINI, last_key, "Settings", "BALLSPEED");

// A changed score: the whole file is rewritten and replaced.
void BM_WriteINI(benchmark::State& state) {
  const std::string path = fresh_settings_file("write.ini");
  int score = 0;
  for (auto _ : state) WriteINI("Scores", "SCORE5", std::to_string(++score % 3000), path);
}
BENCHMARK(BM_WriteINI);

}  // namespace
}  // namespace qorv::bench
