// How a change of a file ended: done, or not, with the reason in the system's own words where it
// gave one, so that a player can be told why a score was not kept.
#pragma once

#include <string>

namespace qorv::settings {

struct WriteOutcome {
  bool done = false;
  std::string why;  // empty when done

  explicit operator bool() const { return done; }

  static WriteOutcome ok() { return {true, {}}; }
  static WriteOutcome failed(std::string why) { return {false, std::move(why)}; }
  // The reason errno gives, optionally after what was being done ("cannot lock: ...").
  static WriteOutcome from_errno(int error, const std::string& doing = {});
};

}  // namespace qorv::settings
