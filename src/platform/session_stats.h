// Figures of one play session for the play benchmark (bench/play.sh): passes and how late they
// came, frames and what they cost, the first frame's moment. Written to standard error as one
// line when the statistics end (the program registers them in a build with QORV_STATS).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/app.h"

namespace qorv {

class SessionStats : public PassObserver {
 public:
  // Writes the line.
  ~SessionStats() override;

  void tick_started() override;
  void tick_ended() override;
  void pass_started(std::int64_t late_ns, bool overrun) override;
  void presenting() override;
  void presented(const Form& form, bool whole) override;

 private:
  static std::int64_t cpu_ns();
  static std::int64_t unix_ns();
  void pass_late(std::int64_t ns);
  double late_percentile_us(double p) const;

  // Wall-clock moments let the harness set them against the moment it started the program.
  static constexpr std::int64_t kBucketNs = 10'000;  // lateness histogram: 10 us steps up to 50 ms
  std::array<std::int64_t, 5001> late_{};
  std::int64_t late_max_ns_ = 0;
  std::int64_t passes_ = 0;
  std::int64_t overruns_ = 0;  // passes due before the one before them had finished
  std::int64_t start_unix_ns_ = unix_ns();
  std::int64_t first_frame_unix_ns_ = -1;
  std::int64_t first_frame_cpu_ns_ = -1;  // processor time of all threads until then
  std::string first_frame_form_;
  std::int64_t presents_ = 0;
  std::int64_t present_ns_ = 0;  // time spent drawing and putting frames on the screen
  // Of it, on the processor (the rest waits for the display): reading the processor time is a
  // system call, so one present in kCpuSampleEvery is timed (the eighth, the sixteenth...: the
  // first, which opens the fonts, would weigh eight times), and the figures do not weigh on the
  // CPU that the benchmark measures.
  static constexpr std::int64_t kCpuSampleEvery = 8;
  std::int64_t present_cpu_ns_ = 0;
  std::int64_t cpu_samples_ = 0;
  bool timing_cpu_ = false;
  std::int64_t play_presents_ = 0;
  // The frames presented during play alone (a menu's or a dialog's frames left out): wall time,
  // and processor time of those among the timed ones.
  std::int64_t play_present_ns_ = 0;
  std::int64_t play_present_cpu_ns_ = 0;
  std::int64_t play_cpu_samples_ = 0;
  std::int64_t whole_presents_ = 0;  // whole windows; the others were only what changed
  std::int64_t play_ns_ = 0;         // time spent inside game ticks
  std::int64_t tick_started_ns_ = -1;
  std::int64_t present_started_ns_ = 0, present_started_cpu_ns_ = 0;
};

}  // namespace qorv
