// The pass pacer on a backend that runs several passes on one wake-up: only the first of each
// group sleeps, the others run at once, and the passes keep their rate over time.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/app.h"
#include "platform/headless/headless_backend.h"

namespace qorv {
namespace {

class GroupingBackend : public HeadlessBackend {
 public:
  explicit GroupingBackend(int per_wake) : per_wake_(per_wake) {}
  int passes_per_wake() const override { return per_wake_; }
  void sleep_until(std::int64_t deadline_ns) override {
    sleeps.push_back(deadline_ns);
    HeadlessBackend::sleep_until(deadline_ns);
  }
  std::vector<std::int64_t> sleeps;

 private:
  int per_wake_;
};

class Lateness : public PassObserver {
 public:
  void pass_started(std::int64_t late_ns, bool overrun) override {
    seen.push_back(late_ns);
    overruns += overrun ? 1 : 0;
  }
  std::vector<std::int64_t> seen;
  int overruns = 0;
};

struct PacerRun {
  GroupingBackend backend;
  Lateness observer;
  explicit PacerRun(int per_wake) : backend(per_wake) {
    app().set_backend(&backend);
    app().set_observer(&observer);
  }
  ~PacerRun() {
    app().set_observer(nullptr);
    app().set_backend(nullptr);
  }
};

constexpr std::int64_t kPeriod = App::kPassPeriodNs;

TEST(PassPacerTest, PassesRunInGroupsOfAWakeUpAtTheSameRate) {
  struct Case {
    int per_wake;
    std::vector<std::int64_t> sleeps;  // in periods after the first pass
  };
  const Case cases[] = {
      {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {4, {4, 8}},
      {5, {5, 10}},
  };
  for (const Case& c : cases) {
    PacerRun run(c.per_wake);
    const std::int64_t start = run.backend.now_ns();
    {
      PassPacer pacer;
      for (int i = 0; i < 12; ++i) pacer.next();
    }
    std::vector<std::int64_t> sleeps;
    for (std::int64_t at : run.backend.sleeps) sleeps.push_back((at - start) / kPeriod);
    EXPECT_EQ(sleeps, c.sleeps) << c.per_wake << " passes a wake-up";
    // Twelve passes take as long whatever the grouping: the last group's first pass sets the clock.
    EXPECT_EQ(run.backend.now_ns() - start, c.sleeps.back() * kPeriod) << c.per_wake;
    // Lateness is told for the passes that waited; the others ran early.
    ASSERT_EQ(run.observer.seen.size(), 12u);
    EXPECT_EQ(run.observer.seen[0], PassObserver::kFirstPass);
    for (std::size_t i = 1; i < 12; ++i)
      EXPECT_EQ(run.observer.seen[i], i % static_cast<std::size_t>(c.per_wake) == 0 ? 0 : PassObserver::kRunEarly)
          << c.per_wake << " passes a wake-up, pass " << i;
    EXPECT_EQ(run.observer.overruns, 0);
  }
}

TEST(PassPacerTest, APassThatIsDueRunsAtOnceAndIsLateWhateverItsPlaceInTheGroup) {
  PacerRun run(4);
  const std::int64_t start = run.backend.now_ns();
  PassPacer pacer;
  pacer.next();  // the first pass
  // The first pass took three periods and a half: the second and third are due, the fourth not.
  run.backend.set_now(start + 3 * kPeriod + kPeriod / 2);
  pacer.next();
  pacer.next();
  pacer.next();
  EXPECT_TRUE(run.backend.sleeps.empty());
  ASSERT_EQ(run.observer.seen.size(), 4u);
  EXPECT_EQ(run.observer.seen[1], 2 * kPeriod + kPeriod / 2);
  EXPECT_EQ(run.observer.seen[2], kPeriod + kPeriod / 2);
  EXPECT_EQ(run.observer.seen[3], kPeriod / 2);
  EXPECT_EQ(run.observer.overruns, 3);
  // The next group waits for its moment again.
  pacer.next();
  EXPECT_EQ(run.backend.sleeps, std::vector<std::int64_t>{start + 4 * kPeriod});
}

}  // namespace
}  // namespace qorv
