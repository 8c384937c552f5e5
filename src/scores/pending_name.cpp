// Finishing a half-moved high-score table when the program ends with a name still pending.
#include "scores/pending_name.h"

#include <cstdlib>

#include "settings/ini.h"
#include "settings/schema.h"

namespace qorv {
namespace {

struct Pending {
  std::string path;
  int rank = 0;  // 0: nothing pending
};

Pending& pending() {
  // Never destroyed: it must still be there when the exit handlers run.
  static Pending* const state = new Pending;
  return *state;
}

}  // namespace

void pending_name_opened(const std::string& path, int rank) {
  static const bool registered = std::atexit(finish_pending_name) == 0;
  (void)registered;
  pending() = Pending{path, rank};
}

void pending_name_closed() { pending().rank = 0; }

void finish_pending_name() {
  Pending& p = pending();
  if (p.rank < 1 || p.rank > ini_schema::kRanks) return;
  const int rank = p.rank;
  p.rank = 0;
  using namespace ini_schema;
  std::string names[kRanks + 1];
  for (int k = kRanks; k >= 1; --k) names[k] = ReadINI(kNames, rank_key(k), p.path);
  insert_at_rank(
      kNames, rank, kEmptyName, [&names](int k) { return names[k]; }, p.path);
}

}  // namespace qorv
