// The play session's statistics line.
#include "platform/session_stats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/form.h"

namespace qorv {

// Gathers counts, times and a lateness histogram while the program calls in, and prints them all
// as one line from the destructor. A frame is bracketed by presenting and presented, a game tick
// by tick_started and tick_ended; the second call of a pair subtracts the moment the first one
// stored, so the order matters. The tick's stored start also marks play: a frame finished while it
// is set counts towards the play figures as well as the totals.
std::int64_t SessionStats::cpu_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::duration<double>(static_cast<double>(std::clock()) / CLOCKS_PER_SEC))
      .count();
}

std::int64_t SessionStats::unix_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void SessionStats::tick_started() { tick_started_ns_ = app().now_ns(); }

void SessionStats::tick_ended() {
  play_ns_ += app().now_ns() - tick_started_ns_;
  // The -1 tells presented that no tick is running.
  tick_started_ns_ = -1;
}

void SessionStats::pass_started(std::int64_t late_ns, bool overrun) {
  ++passes_;
  if (overrun) ++overruns_;
  // A negative lateness is left out of the histogram, though the pass still counts, so the
  // percentiles may rest on fewer passes than the line reports.
  if (late_ns >= 0) pass_late(late_ns);
}

void SessionStats::presenting() {
  present_started_ns_ = app().now_ns();
  // Only finished frames are counted at this point: at the eighth, presents_ is 7 and 7 % 8 == 7.
  timing_cpu_ = presents_ % kCpuSampleEvery == kCpuSampleEvery - 1;
  if (timing_cpu_) present_started_cpu_ns_ = cpu_ns();
}

void SessionStats::presented(const Form& form, bool whole) {
  // Taken before the processor clock is read, so that reading stays out of the frame's wall time.
  const std::int64_t took_ns = app().now_ns() - present_started_ns_;
  const bool in_play = tick_started_ns_ >= 0;
  present_ns_ += took_ns;
  if (timing_cpu_) {
    const std::int64_t cpu_took_ns = cpu_ns() - present_started_cpu_ns_;
    present_cpu_ns_ += cpu_took_ns;
    ++cpu_samples_;
    if (in_play) {
      play_present_cpu_ns_ += cpu_took_ns;
      ++play_cpu_samples_;
    }
  }
  ++presents_;
  if (whole) ++whole_presents_;
  if (in_play) {
    ++play_presents_;
    play_present_ns_ += took_ns;
  }
  if (first_frame_unix_ns_ < 0) {
    first_frame_unix_ns_ = unix_ns();
    first_frame_cpu_ns_ = cpu_ns();
    first_frame_form_ = form.name();
  }
}

void SessionStats::pass_late(std::int64_t ns) {
  // 25,000 ns falls in bucket 2; from 50 ms on, everything shares the last bucket, and only
  // late_max_ns_ keeps the true size.
  late_[static_cast<std::size_t>(std::min<std::int64_t>(ns / kBucketNs, late_.size() - 1))]++;
  late_max_ns_ = std::max(late_max_ns_, ns);
}

double SessionStats::late_percentile_us(double p) const {
  std::int64_t total = 0;
  for (std::int64_t n : late_) total += n;
  if (total == 0) return 0;
  // Rounds the rank up: for 10 passes, 0.99 gives 9.9 and so the 10th, 0.50 exactly the 5th.
  const auto want = static_cast<std::int64_t>(p * static_cast<double>(total) + 0.999999);
  std::int64_t seen = 0;
  for (std::size_t i = 0; i < late_.size(); ++i) {
    seen += late_[i];
    // Answers with the bucket's upper edge: bucket 2 reads as 30 us.
    if (seen >= want) return static_cast<double>((static_cast<std::int64_t>(i) + 1) * kBucketNs) / 1000.0;
  }
  return static_cast<double>(late_max_ns_) / 1000.0;
}

SessionStats::~SessionStats() {
  const double play_s = static_cast<double>(play_ns_) / 1e9;
  const auto avg_us = [](std::int64_t ns, std::int64_t n) {
    // Nothing counted gives 0 rather than a division by zero.
    return n > 0 ? static_cast<double>(ns) / 1000.0 / static_cast<double>(n) : 0.0;
  };
  std::fprintf(stderr,
               "qorv-stats start_unix_ns=%lld first_frame_unix_ns=%lld first_frame_cpu_ms=%.1f first_frame_form=%s "
               "passes=%lld play_s=%.3f "
               "passes_per_s=%.2f late_p50_us=%.0f late_p99_us=%.0f late_max_us=%.0f overruns=%lld presents=%lld "
               "present_avg_us=%.0f play_presents=%lld play_presents_per_s=%.2f whole_presents=%lld "
               "present_cpu_avg_us=%.0f play_present_avg_us=%.0f play_present_cpu_avg_us=%.0f\n",
               static_cast<long long>(start_unix_ns_), static_cast<long long>(first_frame_unix_ns_),
               static_cast<double>(first_frame_cpu_ns_) / 1e6,
               first_frame_form_.empty() ? "-" : first_frame_form_.c_str(), static_cast<long long>(passes_), play_s,
               play_s > 0 ? static_cast<double>(passes_) / play_s : 0.0, late_percentile_us(0.50),
               late_percentile_us(0.99), static_cast<double>(late_max_ns_) / 1000.0, static_cast<long long>(overruns_),
               static_cast<long long>(presents_), avg_us(present_ns_, presents_),
               static_cast<long long>(play_presents_), play_s > 0 ? static_cast<double>(play_presents_) / play_s : 0.0,
               static_cast<long long>(whole_presents_), avg_us(present_cpu_ns_, cpu_samples_),
               avg_us(play_present_ns_, play_presents_), avg_us(play_present_cpu_ns_, play_cpu_samples_));
}

}  // namespace qorv
