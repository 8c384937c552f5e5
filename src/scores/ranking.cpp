// The high-score ranking of a finished game: the score enters the stored table when it beats a
// place and equals none, the lower scores move down, and the rank waiting for a name goes to Tag.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/settings_path.h"
#include "game/play_field.h"
#include "scores/pending_name.h"
#include "settings/ini.h"
#include "settings/schema.h"

namespace qorv {

namespace {

// A stored score as a number; one that is missing or is not a number counts as 0, so a hand-edited
// file cannot stop the ranking.
double stored_number(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return 0.0;
  const std::size_t last = text.find_last_not_of(" \t");
  const std::string trimmed = text.substr(first, last - first + 1);
  if (trimmed.find_first_not_of("+-0123456789.eE") != std::string::npos) return 0.0;
  char* end = nullptr;
  const double v = std::strtod(trimmed.c_str(), &end);
  if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(v)) return 0.0;
  return v;
}

// The pending score as a 16-bit integer: rounded to nearest, ties to even, kept inside the range.
std::int16_t to_score(const std::string& text) {
  const double v = std::nearbyint(stored_number(text));
  return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
}

}  // namespace

using namespace ini_schema;

void Form1::checkhighscore() {
  const std::string path = settings_path();
  const bool writable = write_ini(kScores, kTempScore, tempscores.Caption.get(), path);

  std::string stored[11];
  for (int rank = kRanks; rank >= 1; --rank) stored[rank] = ReadINI(kScores, rank_key(rank), path);
  // The score is read back from the file. When it could not be written there the file still holds
  // an older game's score: the game just played is ranked instead.
  const std::int16_t s = to_score(writable ? ReadINI(kScores, kTempScore, path) : tempscores.Caption.get());

  for (int rank = 1; rank <= 10; ++rank) working_copy(rank).Caption = stored[rank];
  tempscores.Caption = std::to_string(s);

  for (int rank = 1; rank <= 10; ++rank)
    if (stored_number(stored[rank]) == static_cast<double>(s)) return;
  if (s <= 0) return;
  int place = 0;
  for (int rank = 1; rank <= 10 && place == 0; ++rank)
    if (stored_number(stored[rank]) <= static_cast<double>(s)) place = rank;
  if (place == 0) return;
  if (!writable) {
    // Nothing can be kept: asking for a name that would be thrown away helps nobody.
    std::fprintf(stderr, "%s: %d points would take place %d, but %s cannot be written: no name is asked for\n",
                 program_invocation_short_name, static_cast<int>(s), place, path.c_str());
    return;
  }

  Tag = "score" + std::to_string(place);
  insert_at_rank(
      kScores, place, tempscores.Caption.get(), [this](int k) { return working_copy(k).Caption.get(); }, path);
  pending_name_opened(path, place);
}

}  // namespace qorv
