// Ranking a finished game: the score is kept in the settings file, ranked against the stored
// table, and a place it earns is made in the table with the rank waiting for a name in Tag.
#include <cstdint>
#include <string>

#include "game/play_field.h"
#include "scores/game_over.h"
#include "scores/ranking.h"
#include "scores/score_keeping.h"
#include "settings/ini.h"
#include "settings/schema.h"
#include "shell/settings_path.h"

namespace qorv {

using namespace ini_schema;

// The whole change is one replace of the file, made under the lock that keeps other copies of the
// game out: the last game's score, the scores from the new place down moved one place lower, and
// the names moved with them, the table's default name waiting at the new place. Whatever ends the
// program before the name is given, every name stays beside its own score; the name then only
// takes the default name's place.
void Form1::checkhighscore() {
  const std::string path = settings_path();
  ScoreTable stored;
  std::int16_t s = 0;
  int place = 0;
  const IniWrite kept = change_ini(path, [&] {
    for (int rank = kRanks; rank >= 1; --rank)
      stored[static_cast<std::size_t>(rank - 1)] = ReadINI(kScores, rank_key(rank), path);
    std::string names[kRanks + 1];
    for (int rank = kRanks; rank >= 1; --rank) names[rank] = ReadINI(kNames, rank_key(rank), path);
    // The pending score as the file gives it back once written under TempScore.
    s = score_from_text(tempscores.Caption.get());
    place = rank_score(s, stored);

    std::vector<IniEntry> writes{{kScores, kTempScore, tempscores.Caption.get()}};
    if (place == 0) return writes;
    const std::string score_text = std::to_string(s);
    for (IniEntry& e :
         insert_at_rank(kScores, place, score_text, [&](int k) { return stored[static_cast<std::size_t>(k - 1)]; }))
      writes.push_back(std::move(e));
    for (IniEntry& e : insert_at_rank(kNames, place, kEmptyName, [&](int k) { return names[k]; }))
      writes.push_back(std::move(e));
    return writes;
  });

  for (int rank = 1; rank <= kRanks; ++rank) working_copy(rank).Caption = stored[static_cast<std::size_t>(rank - 1)];
  tempscores.Caption = std::to_string(s);
  if (place == 0) return;
  if (!kept) {
    // Nothing was kept: asking for a name that would be thrown away helps nobody. The player is
    // told once the game-over dialog is up.
    unkept_place = place;
    unkept_write = kept;
    return;
  }
  Tag = "score" + std::to_string(place);
}

void Form1::tell_unkept_score() {
  if (unkept_place == 0) return;
  const int place = unkept_place;
  unkept_place = 0;
  tell_score_not_kept(&form4(), score_from_text(tempscores.Caption.get()), place, settings_path(), unkept_write);
}

}  // namespace qorv
