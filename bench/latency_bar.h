// A bar that follows the pointer, drawn by the bench's own client: the floor (a bare Xlib client
// drawing at every motion) and the null run (the bench drawing it as it sends each motion).
#pragma once

#include <X11/Xlib.h>

namespace latency {

constexpr int kBarWidth = 100, kBarHeight = 20, kFieldWidth = 584, kFieldHeight = 385, kBarTop = 363;

class BarWindow {
 public:
  // `events`: what the window asks to be told (the floor client reads the motions, the null run
  // reads nothing).
  BarWindow(Display* display, const char* name, long events) : display_(display) {
    const int screen = DefaultScreen(display);
    window_ = XCreateSimpleWindow(display, RootWindow(display, screen), 220, 201, kFieldWidth, kFieldHeight, 0, 0,
                                  BlackPixel(display, screen));
    XStoreName(display, window_, name);
    XSelectInput(display, window_, events);
    gc_ = XCreateGC(display, window_, 0, nullptr);
    // The bar's picture lives in the server: a textured bar, every column of it different.
    bar_ = XCreatePixmap(display, window_, kBarWidth, kBarHeight, static_cast<unsigned>(DefaultDepth(display, screen)));
    for (int x = 0; x < kBarWidth; ++x)
      for (int y = 0; y < kBarHeight; ++y) {
        XSetForeground(display, gc_,
                       0x404040u + (static_cast<unsigned>(x * 37 + y * 5) & 0xBFu) * 0x10000u +
                           (static_cast<unsigned>(x * 11 + y * 23) & 0xBFu) * 0x100u + static_cast<unsigned>(y * 9));
        XDrawPoint(display, bar_, gc_, x, y);
      }
    XSetForeground(display, gc_, BlackPixel(display, screen));
    XMapWindow(display, window_);
    XSync(display, False);
  }
  ~BarWindow() {
    XFreePixmap(display_, bar_);
    XFreeGC(display_, gc_);
    XDestroyWindow(display_, window_);
  }
  BarWindow(const BarWindow&) = delete;
  BarWindow& operator=(const BarWindow&) = delete;
  Window id() const { return window_; }
  // The bar centred on window column x: the old place cleared, the picture copied to the new one.
  void draw_at(int x) {
    XFillRectangle(display_, window_, gc_, left_, kBarTop, kBarWidth, kBarHeight);
    left_ = x - kBarWidth / 2;
    XCopyArea(display_, bar_, window_, gc_, 0, 0, kBarWidth, kBarHeight, left_, kBarTop);
  }
  void redraw() { XCopyArea(display_, bar_, window_, gc_, 0, 0, kBarWidth, kBarHeight, left_, kBarTop); }

 private:
  Display* display_;
  Window window_ = 0;
  GC gc_ = nullptr;
  Pixmap bar_ = 0;
  int left_ = (kFieldWidth - kBarWidth) / 2;
};

// The floor client: draws the bar at every motion it is told of, until it is killed.
int run_floor();

}  // namespace latency
