// Ranking a finished game: the score table (scores/score_table.h) keeps the score and makes the
// place it earns; the play field keeps the table as it stood in its working copy and the place
// waiting for a name in Tag.
#include <string>

#include "game/play_field.h"
#include "scores/game_over.h"
#include "scores/score_keeping.h"
#include "scores/score_table.h"
#include "shell/settings_path.h"

namespace qorv {

// The whole change is one replace of the file, made under the lock that keeps other copies of the
// game out. A place that could not be made asks for no name: the player is told once the
// game-over dialog is up.
void PlayField::rank_final_score() {
  const std::string path = settings_path();
  const Ranking ranking = record_score(path, tempscores.Caption.get());
  fill_working_copy(ranking.before, [this](int rank) -> Label& { return working_copy(rank); });
  tempscores.Caption = std::to_string(ranking.score);
  if (ranking.place == 0) return;
  if (ranking.place_lost()) {
    unkept_place = ranking.place;
    unkept_write = ranking.write;
    return;
  }
  Tag = "score" + std::to_string(ranking.place);
}

void PlayField::tell_unkept_score() {
  if (unkept_place == 0) return;
  const int place = unkept_place;
  unkept_place = 0;
  tell_score_not_kept(&game_over_dialog(), score_from_text(tempscores.Caption.get()), place, settings_path(),
                      unkept_write);
}

}  // namespace qorv
