// Finishing a half-moved high-score table when the program ends with a name still pending.
#include "scores/pending_name.h"

#include <cstdlib>

#include "settings/ini.h"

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

std::string rank_key(int rank) { return "Score" + std::to_string(rank); }

}  // namespace

void pending_name_opened(const std::string& path, int rank) {
  static const bool registered = std::atexit(finish_pending_name) == 0;
  (void)registered;
  pending() = Pending{path, rank};
}

void pending_name_closed() { pending().rank = 0; }

void finish_pending_name() {
  Pending& p = pending();
  if (p.rank < 1 || p.rank > 10) return;
  const int rank = p.rank;
  p.rank = 0;
  std::string names[11];
  for (int k = 10; k >= 1; --k) names[k] = ReadINI("Names", rank_key(k), p.path);
  for (int k = 10; k >= rank + 1; --k) WriteINI("Names", rank_key(k), names[k - 1], p.path);
  WriteINI("Names", rank_key(rank), "Empty", p.path);
}

}  // namespace qorv
