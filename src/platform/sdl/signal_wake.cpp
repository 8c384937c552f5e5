// The signal wake-up: a chained handler and an eventfd beside the watched connection.
#include "platform/sdl/signal_wake.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

namespace qorv {

namespace {

constexpr int kSignals[2] = {SIGINT, SIGTERM};

// One wake-up for the program: signal handlers are the process's own.
int g_wake_fd = -1;
struct sigaction g_chained[2] = {};

void on_signal(int sig, siginfo_t* info, void* context) {
  const int saved = errno;
  for (int i = 0; i < 2; ++i) {
    if (kSignals[i] != sig) continue;
    const struct sigaction& before = g_chained[i];
    if (before.sa_flags & SA_SIGINFO) {
      if (before.sa_sigaction) before.sa_sigaction(sig, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN && before.sa_handler) {
      before.sa_handler(sig);
    }
  }
  if (g_wake_fd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wake_fd, &one, sizeof one);
  }
  errno = saved;
}

}  // namespace

SignalWake::SignalWake() {
  if (g_wake_fd >= 0) return;  // another one is in place already
  g_wake_fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (g_wake_fd < 0) return;
  for (int i = 0; i < 2; ++i) {
    struct sigaction action {};
    action.sa_sigaction = on_signal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(kSignals[i], nullptr, &previous_[i]);
    // A signal ignored on purpose (nohup) stays ignored; with no handler at all the default (the
    // end of the program) stays, as it needs no wake-up.
    if (previous_[i].sa_handler == SIG_IGN || previous_[i].sa_handler == SIG_DFL) continue;
    g_chained[i] = previous_[i];
    sigaction(kSignals[i], &action, nullptr);
  }
  installed_ = true;
}

SignalWake::~SignalWake() {
  if (!installed_) return;
  for (int i = 0; i < 2; ++i) {
    struct sigaction now {};
    sigaction(kSignals[i], nullptr, &now);
    if ((now.sa_flags & SA_SIGINFO) && now.sa_sigaction == on_signal) sigaction(kSignals[i], &previous_[i], nullptr);
    g_chained[i] = {};
  }
  ::close(g_wake_fd);
  g_wake_fd = -1;
}

SignalWake::Blocked::Blocked() {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int sig : kSignals) sigaddset(&blocked, sig);
  pthread_sigmask(SIG_BLOCK, &blocked, &before);
  unblocked = before;
  for (const int sig : kSignals) sigdelset(&unblocked, sig);
}

SignalWake::Blocked::~Blocked() { pthread_sigmask(SIG_SETMASK, &before, nullptr); }

SignalWake::Result SignalWake::poll(int fd, std::int64_t timeout_ns, const sigset_t& unblocked) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {g_wake_fd, POLLIN, 0}};
  const nfds_t count = installed_ ? 2 : 1;
  timespec timeout{static_cast<time_t>(timeout_ns / 1'000'000'000), static_cast<long>(timeout_ns % 1'000'000'000)};
  const int ready = ::ppoll(fds, count, timeout_ns < 0 ? nullptr : &timeout, &unblocked);
  const int poll_errno = errno;
  // A signal handled during the wait stops it (EINTR) before the count is seen: read either way,
  // so that one request wakes one wait.
  if (count == 2 && ((ready > 0 && (fds[1].revents & POLLIN)) || (ready < 0 && poll_errno == EINTR))) {
    std::uint64_t drained = 0;
    [[maybe_unused]] const ssize_t got = ::read(g_wake_fd, &drained, sizeof drained);
    return Result::Signalled;
  }
  if (ready < 0) return poll_errno == EINTR ? Result::Signalled : Result::Readable;
  return ready == 0 ? Result::Quiet : Result::Readable;
}

}  // namespace qorv
