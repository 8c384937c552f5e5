// Where the pointer stands on the screen, kept from the motion the display reports over the game's
// windows, so that the play field's pointer timer (every pass) costs no round trip to the display.
// The answer must be what asking the display would give: it is taken from the reports only while
// the pointer is over one of the game's windows and every report up to the last time the program
// moved or confined the pointer has been read; otherwise the display is asked.
#pragma once

namespace qorv {

class PointerTracker {
 public:
  // A motion reported over one of the game's windows, at this screen position.
  void motion(int x, int y) {
    x_ = x;
    y_ = y;
    over_ = true;
  }
  // The pointer left the game's windows: its motion is no longer reported.
  void left() { over_ = false; }
  // The program moved the pointer or confined it: where it went is reported later.
  void moved() { settled_ = false; }
  // Everything the display has reported so far has been read.
  void caught_up() { settled_ = true; }

  bool known() const { return over_ && settled_; }

  // The position: from the reports when they tell it, otherwise from `ask` (the display's answer,
  // ask(x, y)), which is kept until the next report.
  template <typename Ask>
  void position(int& x, int& y, Ask&& ask) {
    if (!known()) ask(x_, y_);
    x = x_;
    y = y_;
  }

 private:
  int x_ = 0, y_ = 0;
  bool over_ = false;    // the last report was a motion over one of the game's windows
  bool settled_ = true;  // no move of the program's own is waiting to be reported
};

}  // namespace qorv
