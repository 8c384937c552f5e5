// What every part of the latency bench uses: the monotonic clock, sleeping until a moment, the
// bench's own processor time, and ending with a message.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace latency {

// The status of `measure` when the paddle is lost (a game over): the driver starts the game again.
constexpr int kExitLost = 3;

inline std::int64_t now_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

inline void sleep_until_ns(std::int64_t when) {
  timespec t{static_cast<time_t>(when / 1'000'000'000), static_cast<long>(when % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
  }
}

inline void sleep_ms(int ms) { sleep_until_ns(now_ns() + static_cast<std::int64_t>(ms) * 1'000'000); }

inline double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

[[noreturn]] inline void fail(const std::string& message) {
  std::fprintf(stderr, "latency: %s\n", message.c_str());
  std::exit(1);
}

}  // namespace latency
