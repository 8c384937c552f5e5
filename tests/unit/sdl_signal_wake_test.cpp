// A request to end (SIGTERM, SIGINT) wakes the wait on the display connection however it falls:
// before the wait, during its look at the connection, or taken by another thread; and the handler
// in place before (SDL's, which turns it into a quit) still runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "platform/sdl/signal_wake.h"

namespace qorv {
namespace {

std::atomic<int> g_handled{0};
void count_signal(int) { ++g_handled; }

// A long bound only so that a broken wake-up fails instead of hanging: a working one returns at once.
constexpr std::int64_t kBoundNs = 20'000'000'000;

class SignalWakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    struct sigaction action {};
    action.sa_handler = count_signal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &saved_[i]);
    ASSERT_EQ(::pipe(pipe_), 0);
    g_handled = 0;
  }
  void TearDown() override {
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &saved_[i], nullptr);
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }
  static constexpr int kSignals[2] = {SIGINT, SIGTERM};
  struct sigaction saved_[2] = {};
  int pipe_[2] = {-1, -1};
};

TEST_F(SignalWakeTest, ARequestToEndWakesTheWaitWhereverItFalls) {
  for (const int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    SignalWake wake;
    const int before = g_handled;
    // Between the last pump and the wait: the old wait slept until the display next spoke.
    ::raise(sig);
    EXPECT_EQ(g_handled, before + 1);
    EXPECT_EQ(wake.wait(pipe_[0], kBoundNs, [] { return false; }), SignalWake::Result::Signalled);

    // During the look at the connection, while the signals are held back.
    EXPECT_EQ(wake.wait(pipe_[0], kBoundNs,
                        [&] {
                          ::raise(sig);
                          return false;
                        }),
              SignalWake::Result::Signalled);
    EXPECT_EQ(g_handled, before + 2);

    // Taken by another of the program's threads (the font lookup's, SDL's own).
    std::thread other([sig] { ::raise(sig); });
    EXPECT_EQ(wake.wait(pipe_[0], kBoundNs, [] { return false; }), SignalWake::Result::Signalled);
    other.join();
    EXPECT_EQ(g_handled, before + 3);

    // Each request wakes one wait: nothing is left over to wake the next.
    EXPECT_EQ(wake.wait(pipe_[0], 1'000'000, [] { return false; }), SignalWake::Result::Quiet);
  }
}

TEST_F(SignalWakeTest, TheConnectionAndTheLookWakeItAndTheHandlerComesBack) {
  {
    SignalWake wake;
    EXPECT_EQ(wake.wait(pipe_[0], 1'000'000, [] { return false; }), SignalWake::Result::Quiet);
    // Something already read from the connection: no wait at all.
    EXPECT_EQ(wake.wait(pipe_[0], kBoundNs, [] { return true; }), SignalWake::Result::Readable);
    ASSERT_EQ(::write(pipe_[1], "x", 1), 1);
    EXPECT_EQ(wake.wait(pipe_[0], kBoundNs, [] { return false; }), SignalWake::Result::Readable);
    // The signals are held back only while it waits.
    sigset_t now;
    pthread_sigmask(SIG_SETMASK, nullptr, &now);
    EXPECT_FALSE(sigismember(&now, SIGTERM));
  }
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, &count_signal);
}

}  // namespace
}  // namespace qorv
