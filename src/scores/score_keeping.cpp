// The messages for a high score or a name that could not be kept.
#include "scores/score_keeping.h"

#include <cerrno>
#include <cstdio>

#include "platform/system.h"
#include "scores/score_table.h"

namespace qorv {

// Reports a change of the table that came to nothing, first as a line on standard error and then
// in a message box owned by the given window. Where a write failed, cannot_write supplies the
// clause with file and reason, so both texts agree. Neither the table nor the waiting score is
// touched here, so what happens next is left to the caller.
void tell_score_not_kept(Form* owner, std::int16_t score, int place, const std::string& path, const IniWrite& write) {
  const std::string file = cannot_write(path, write);
  std::fprintf(stderr, "%s: %d points would take place %d, but %s: no name is asked for\n",
               program_invocation_short_name, static_cast<int>(score), place, file.c_str());
  // Comes after the line on standard error, so that line is already out while the box waits for
  // its answer.
  MessageBoxA(owner,
              "Your score of " + std::to_string(score) + " would take place " + std::to_string(place) +
                  " in the high scores, but it cannot be kept: " + file + ".",
              "Qorv 2000", MB_OK | MB_ICONEXCLAMATION);
}

void tell_name_not_kept(Form* owner, const std::string& path, const IniWrite& write) {
  const std::string file = cannot_write(path, write);
  std::fprintf(stderr, "%s: the name for the new high score is not kept: %s\n", program_invocation_short_name,
               file.c_str());
  MessageBoxA(owner, "Your name cannot be kept beside your score: " + file + ".", "Qorv 2000",
              MB_OK | MB_ICONEXCLAMATION);
}

// Takes no path or write, because name_place gives kPlaceGone only when its change went through or
// none was tried, so there is no system reason to quote.
void tell_place_gone(Form* owner, std::int16_t score) {
  std::fprintf(
      stderr,
      "%s: the name for %d points is not kept: another copy of the game has pushed the score out of the high scores\n",
      program_invocation_short_name, static_cast<int>(score));
  MessageBoxA(owner,
              "Your score of " + std::to_string(score) +
                  " is no longer in the high scores: another copy of the game has pushed it out, so your name is "
                  "not kept.",
              "Qorv 2000", MB_OK | MB_ICONEXCLAMATION);
}

void tell_not_cleared(Form* owner, const std::string& path, const IniWrite& write) {
  const std::string file = cannot_write(path, write);
  std::fprintf(stderr, "%s: the high scores are not cleared: %s\n", program_invocation_short_name, file.c_str());
  MessageBoxA(owner, "The high scores cannot be cleared: " + file + ".", "Qorv 2000", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace qorv
