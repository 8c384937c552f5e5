// Everything the SDL backend keeps about watching the display connection between passes: when it
// last looked and when it last let SDL pump (SDL's pump reads the connection several times over),
// a loss of the keyboard SDL holds back, a change of the screen's size, and the wait itself, which
// a request to end always wakes.
#pragma once

#include <cstdint>

#include "platform/sdl/signal_wake.h"

namespace qorv {

class DisplayWatcher {
 public:
  enum class Wait { Unavailable, Quiet, Woken };
  // What is known of the connection when events are taken: a look is due (at most once a
  // millisecond); a wait watched it until now and nothing came; something woke the wait.
  enum class Connection { Look, Watched, Woken };
  struct Taken {
    bool read = false;      // everything the display sent until now is read
    bool pump_sdl = false;  // SDL must pump now
  };

  // Before events are taken at `now_ns`; `in_tick`: the ball is in play; `typing`: text input is
  // on (an input method answers over D-Bus, which wakes no wait on the display); `pads`: a game
  // controller is open, whose events SDL reads only when it pumps.
  Taken take(Connection connection, std::int64_t now_ns, bool in_tick, bool typing, bool pads);
  // Waits until the display sends something or `timeout_ns` runs out (-1: no limit): Woken when
  // something came or a request to end did, Quiet when nothing did, Unavailable where there is no
  // connection to wait on (no window shown yet, not on X11). Sends what is buffered first.
  Wait wait_ns(std::int64_t timeout_ns);
  // After SDL pumped: whether the screen changed size since last asked (xrandr).
  bool screen_resized();
  // The screen's size now (false where it cannot tell).
  bool screen_size(int& w, int& h);
  // SDL made a window, and with it asked for the root window's events it wants, replacing ours:
  // they are asked for again at the next look.
  void window_made() { display_ = nullptr; }
  // SDL is closing its connection.
  void forget();
  // Sets SDL's event filter, before anything is queued: setting one discards every event waiting
  // in SDL's queue (a pad plugged in before the game started is one).
  DisplayWatcher();
  ~DisplayWatcher();
  DisplayWatcher(const DisplayWatcher&) = delete;
  DisplayWatcher& operator=(const DisplayWatcher&) = delete;

 private:
  // Whether the display sent anything not read yet (true where it cannot tell); one look at the
  // connection, sending what is buffered first.
  bool input_pending();
  struct Queued {
    bool focus_loss = false;
  };
  // What the events read and not yet taken by SDL hold; looks only at what was read already.
  Queued queued();
  // Starts following the root window's size, once a connection is known.
  void watch_root();
  // The filter that takes the root window's events out of SDL's queue.
  void catch_root_events();

  SignalWake signals_;
  void* display_ = nullptr;  // the connection whose root is followed
  int root_w_ = 0, root_h_ = 0;
  bool root_configured_ = false;  // the root window was configured since the last look at its size
  // The last look at the connection: the number the next request would have had then, and
  // whether a wait on the connection since heard nothing.
  unsigned long next_request_at_look_ = 0;
  bool quiet_since_look_ = false;
  std::int64_t last_sdl_pump_ns_ = -1'000'000'000;
  std::int64_t last_look_ns_ = -1'000'000'000;
  // While the ball is in play a window's loss of the keyboard pauses the game: SDL, which holds it
  // back for 200 ms, is pumped again when it lets it go (-1: nothing held back).
  std::int64_t focus_loss_pump_ns_ = -1;
};

}  // namespace qorv
