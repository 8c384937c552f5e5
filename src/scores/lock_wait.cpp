// Waiting for the settings lock with the windows served, and the Retry/Cancel box.
#include "scores/lock_wait.h"

#include <cstdlib>
#include <thread>

#include "platform/app.h"
#include "platform/system.h"

namespace qorv {
namespace {

constexpr auto kDefaultPatience = std::chrono::milliseconds(2000);
// How long one turn of serving the windows lasts at most between two looks at the lock.
constexpr std::int64_t kTurnNs = 20'000'000;
// A backend whose clock only moves when asked to (the scenario runner) returns at once; this
// keeps the looks at the lock from spinning.
constexpr auto kLeastTurn = std::chrono::milliseconds(2);

}  // namespace

std::chrono::milliseconds table_lock_patience() {
  if (const char* text = std::getenv("QORV_LOCK_PATIENCE_MS"); text && *text) {
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (*end == '\0' && ms >= 0 && ms <= 600'000) return std::chrono::milliseconds(ms);
  }
  return kDefaultPatience;
}

settings::BusyAnswer wait_for_lock(settings::LockWait kind, std::chrono::milliseconds waited) {
  using settings::BusyAnswer;
  if (kind != settings::LockWait::kReported) return BusyAnswer::kGiveUp;
  if (waited < table_lock_patience()) {
    if (app().has_backend()) app().serve_without_input(app().now_ns() + kTurnNs);
    std::this_thread::sleep_for(kLeastTurn);
    return BusyAnswer::kWait;
  }
  if (!app().has_backend()) return BusyAnswer::kGiveUp;
  const int answer = MessageBoxA(nullptr,
                                 "Another copy of Qorv 2000 is changing the high scores and keeps them locked. Retry "
                                 "to wait for it again, or Cancel to give this change up.",
                                 "Qorv 2000", MB_RETRYCANCEL | MB_ICONEXCLAMATION);
  return answer == IDRETRY ? BusyAnswer::kWaitAfresh : BusyAnswer::kGiveUp;
}

void install_lock_wait() { settings::set_busy_handler(wait_for_lock); }

}  // namespace qorv
