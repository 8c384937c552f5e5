// The floor client's loop.
#include "latency_bar.h"

#include "latency_common.h"

namespace latency {

int run_floor() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) fail("cannot open the display");
  BarWindow bar(display, "latency_floor", ExposureMask | PointerMotionMask);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MotionNotify) bar.draw_at(event.xmotion.x);
    else if (event.type == Expose && event.xexpose.count == 0) bar.redraw();
    // XNextEvent flushes only when its queue is empty, so with more motions queued the drawing
    // would wait in Xlib's buffer; this sends it at once.
    XFlush(display);
  }
}

}  // namespace latency
