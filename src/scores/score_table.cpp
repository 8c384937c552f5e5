// The high-score table's changes, each one locked change of qorv.ini.
#include "scores/score_table.h"

#include <utility>

namespace qorv {
namespace {

using namespace ini_schema;

// Works out the entries for each change of the table and leaves the file itself to the settings
// layer. record_score must come before name_place: it leaves the placed score in this slot, shared
// by the whole process. name_place then looks that score up in the file again, because its rank
// may have changed in between.
std::optional<std::int16_t>& waiting_score() {
  static std::optional<std::int16_t> score;
  return score;
}

// Rank 0 stands for no place and must not get here: it would wrap to the largest index.
std::size_t at(int rank) { return static_cast<std::size_t>(rank - 1); }

}  // namespace

std::vector<IniEntry> insert_at_rank(const char* section, int rank, const std::string& value,
                                     const TableColumn& stored) {
  std::vector<IniEntry> writes;
  // For rank 8, rank 10 takes the old 9, rank 9 takes the old 8, then 8 takes the value. For rank
  // 10 the loop does not run.
  for (int k = kRanks; k >= rank + 1; --k) writes.push_back({section, rank_key(k), stored[at(k - 1)]});
  writes.push_back({section, rank_key(rank), value});
  return writes;
}

TableColumn read_column(const std::string& path, const char* section) {
  TableColumn column;
  for (int rank = kRanks; rank >= 1; --rank) column[at(rank)] = ReadINI(section, rank_key(rank), path);
  return column;
}

void fill_working_copy(const TableColumn& column, const std::function<Label&(int rank)>& label) {
  for (int rank = 1; rank <= kRanks; ++rank) label(rank).Caption = column[at(rank)];
}

Ranking record_score(const std::string& path, const std::string& finished) {
  Ranking ranking;
  auto rank = [&] {
    ranking.before = read_column(path, kScores);
    ranking.score = score_from_text(finished);
    ranking.place = rank_score(ranking.score, ranking.before);
  };
  bool ranked = false;
  // Emptied first, so that a game without a place, or one whose write fails, leaves no earlier
  // score for name_place to find.
  waiting_score().reset();
  ranking.write = change_ini(path, [&] {
    // Ranked inside the change, so the place and the moved entries come from the same table the
    // writes replace.
    rank();
    ranked = true;
    std::vector<IniEntry> writes{{kScores, kTempScore, finished}};
    if (ranking.place == 0) return writes;
    const TableColumn names = read_column(path, kNames);
    for (IniEntry& e : insert_at_rank(kScores, ranking.place, std::to_string(ranking.score), ranking.before))
      writes.push_back(std::move(e));
    for (IniEntry& e : insert_at_rank(kNames, ranking.place, kEmptyName, names)) writes.push_back(std::move(e));
    return writes;
  });
  if (!ranked) {
    // The change never began: the place is the one the table as it stands would give, so the
    // player can be told what was lost.
    const IniSnapshot snapshot(path);
    rank();
  }
  if (ranking.place != 0 && ranking.write) waiting_score() = ranking.score;
  return ranking;
}

NameOutcome name_place(const std::string& path, const std::string& name) {
  NameOutcome outcome;
  const std::optional<std::int16_t> score = waiting_score();
  if (!score) {
    outcome.naming = Naming::kPlaceGone;
    outcome.write = IniWrite::ok();
    return outcome;
  }
  bool found = false;
  outcome.write = change_ini(path, [&]() -> std::vector<IniEntry> {
    const int rank = rank_holding(*score, read_column(path, kScores));
    found = rank != 0;
    if (!found) return {};
    return {{kNames, rank_key(rank), name}};
  });
  // A failed write leaves the score waiting, so name_place can be called again; a stored name or a
  // lost place ends the wait.
  if (!outcome.write) {
    outcome.naming = Naming::kFailed;
  } else {
    outcome.naming = found ? Naming::kStored : Naming::kPlaceGone;
    waiting_score().reset();
  }
  return outcome;
}

std::optional<std::int16_t> score_waiting_for_name() { return waiting_score(); }

IniWrite clear_table(const std::string& path) {
  std::vector<IniEntry> writes;
  for (int rank = 1; rank <= kRanks; ++rank) writes.push_back({kScores, rank_key(rank), kEmptyScore});
  for (int rank = 1; rank <= kRanks; ++rank) writes.push_back({kNames, rank_key(rank), kEmptyName});
  return write_ini_entries(writes, path);
}

// Gives a clause without a full stop, since callers set it inside their own sentences.
std::string cannot_write(const std::string& path, const IniWrite& write) {
  return path + " cannot be written (" + (write.why.empty() ? std::string("no reason given") : write.why) + ")";
}

}  // namespace qorv
