// Ranking a finished game: the score is kept in the settings file, ranked against the stored
// table, and a place it earns is made in the table with the rank waiting for a name in Tag.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/play_field.h"
#include "scores/pending_name.h"
#include "scores/ranking.h"
#include "settings/ini.h"
#include "settings/schema.h"
#include "shell/settings_path.h"

namespace qorv {

using namespace ini_schema;

void Form1::checkhighscore() {
  const std::string path = settings_path();
  const bool writable = write_ini(kScores, kTempScore, tempscores.Caption.get(), path);

  ScoreTable stored;
  for (int rank = kRanks; rank >= 1; --rank)
    stored[static_cast<std::size_t>(rank - 1)] = ReadINI(kScores, rank_key(rank), path);
  // The score is read back from the file. When it could not be written there the file still holds
  // an older game's score: the game just played is ranked instead.
  const std::int16_t s = score_from_text(writable ? ReadINI(kScores, kTempScore, path) : tempscores.Caption.get());

  for (int rank = 1; rank <= kRanks; ++rank) working_copy(rank).Caption = stored[static_cast<std::size_t>(rank - 1)];
  tempscores.Caption = std::to_string(s);

  const int place = rank_score(s, stored);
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
