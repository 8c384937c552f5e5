// A wait on the display connection that a request to end (SIGINT, SIGTERM) always wakes. SDL
// notes such a signal in its handler and reports it at its next pump; a wait that began just
// after the signal, or whose thread was not the one the signal went to, would sleep on until the
// display next sent something. The handler found at start (SDL's) keeps running first; then a
// counter the wait watches wakes it.
#pragma once

#include <csignal>
#include <cstdint>

namespace qorv {

class SignalWake {
 public:
  // Installs the wake-up over the handlers now in place for SIGINT and SIGTERM.
  SignalWake();
  // Puts those handlers back.
  ~SignalWake();
  SignalWake(const SignalWake&) = delete;
  SignalWake& operator=(const SignalWake&) = delete;

  enum class Result { Quiet, Readable, Signalled };
  // Waits until `fd` can be read, a request to end comes (also one that came since the last wait),
  // or `timeout_ns` runs out (-1: no limit). The signals are blocked in this thread first, `look`
  // (which says whether there is something to take already, and then nothing is waited for) runs,
  // and the mask without them is handed to ppoll: a signal that comes during the look wakes the
  // wait at once.
  template <class Look>
  Result wait(int fd, std::int64_t timeout_ns, Look look) {
    const Blocked blocked;
    if (look()) return Result::Readable;
    return poll(fd, timeout_ns, blocked.unblocked);
  }

 private:
  struct Blocked {
    Blocked();
    ~Blocked();
    Blocked(const Blocked&) = delete;
    Blocked& operator=(const Blocked&) = delete;
    sigset_t before, unblocked;
  };
  Result poll(int fd, std::int64_t timeout_ns, const sigset_t& unblocked);

  struct sigaction previous_[2] = {};
  bool installed_ = false;
};

}  // namespace qorv
