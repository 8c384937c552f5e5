// The high-score ranking of a finished score against the stored table.
#include "scores/ranking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qorv {
namespace {

// A stored score as a number; one that is missing or is not a number counts as 0.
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

}  // namespace

std::int16_t score_from_text(const std::string& text) {
  const double v = std::nearbyint(stored_number(text));
  return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
}

int rank_score(std::int16_t score, const ScoreTable& table) {
  const double s = score;
  for (const std::string& stored : table)
    if (stored_number(stored) == s) return 0;
  if (score <= 0) return 0;
  for (std::size_t rank = 0; rank < table.size(); ++rank)
    if (stored_number(table[rank]) <= s) return static_cast<int>(rank) + 1;
  return 0;
}

int rank_holding(std::int16_t score, const ScoreTable& table) {
  for (std::size_t rank = 0; rank < table.size(); ++rank)
    if (stored_number(table[rank]) == score) return static_cast<int>(rank) + 1;
  return 0;
}

}  // namespace qorv
