// How late a bare loop that sleeps until fixed moments 240 times a second wakes up on this
// machine: the floor under the game's pass lateness, which no pacing code can go below. Run by
// bench/play.sh beside the game's play window.
//
//   sleep_probe SECONDS      prints: probe_p50_us=... probe_p99_us=... probe_max_us=...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  const auto period = std::chrono::nanoseconds(1'000'000'000 / 240);
  std::vector<long long> late;
  late.reserve(static_cast<std::size_t>(seconds) * 240);
  auto next = Clock::now();
  for (int i = 0; i < seconds * 240; ++i) {
    next += period;
    std::this_thread::sleep_until(next);
    late.push_back(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - next).count());
  }
  if (late.empty()) return 1;
  std::sort(late.begin(), late.end());
  std::printf("probe_p50_us=%lld probe_p99_us=%lld probe_max_us=%lld\n", late[late.size() / 2],
              late[late.size() * 99 / 100], late.back());
  return 0;
}
