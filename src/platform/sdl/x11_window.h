// What SDL does not tell an X11 window manager: the window's type, the buttons of its frame, the
// window it belongs to; giving a window the keyboard; and sending a window's changed pixels
// without a round trip. Does nothing on other video drivers.
#pragma once

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace qorv::x11 {

// Before SDL opens the display: an X error about a message to a window that has just gone no
// longer ends the program. SDL wakes its event wait with a message to one of our windows over a
// second connection; when the game closes that window at the same moment, the message arrives
// too late, and the error is read when SDL closes that connection at the end of the program.
void survive_vanished_windows();

struct Frame {
  bool title = true;      // a title bar at all
  bool close_box = true;  // a close box (and a window menu)
  bool min_button = false;
  bool max_button = false;
  bool tool = false;    // a tool window: small caption, not in the task bar
  bool dialog = false;  // a dialog: kept with its owner by the window manager
};

// Before the window is first shown.
void set_frame(SDL_Window* window, const Frame& frame);
// The window `window` belongs to (nullptr: none). A modal one blocks its owner to the window
// manager too.
void set_owner(SDL_Window* window, SDL_Window* owner, bool modal);
// Always on top, or not: told to the window manager even when SDL believes it already did (a
// window manager forgets it when the window is hidden).
void set_above(SDL_Window* window, bool above);
// Gives the keyboard to a shown window; when the window goes away the keyboard goes back to
// wherever the pointer is rather than nowhere.
void focus(SDL_Window* window);
// Sends rectangles of the window's surface (SDL's own, in the screen's pixel layout) to the display
// without waiting for the display to take them, as SDL's own update of a window surface does with
// a round trip. False, having sent nothing, where the surface's pixels are not the screen's own
// layout or the window is not on X11.
bool put_rects(SDL_Window* window, const SDL_Surface* surface, const SDL_Rect* rects, int count);
// Whether the display has sent anything not read yet (true where it cannot tell: no window shown
// yet, not on X11). Costs one look at the connection instead of the several of SDL's own pump.
bool input_pending();
// The same, right before a wait on the connection: no look at all when a wait since the last look
// heard nothing and nothing was asked of the display or read from it since (what came meanwhile
// wakes the wait at once).
bool input_pending_before_wait();
// A wait on the connection, right after input_pending_before_wait() said no, ended: woken by
// something to read (or a signal), or run out with nothing.
void wait_ended(bool heard_anything);
// The file descriptor of SDL's connection to the display, or -1 (no window shown yet, not on
// X11). Readable when the display has sent something.
int connection();
// SDL is closing its connection to the display.
void forget_display();
// Asks the display where the pointer is on the screen (a round trip). False where it cannot:
// no window shown yet, not on X11. (SDL's own answer is kept from the last raw motion or warp, and
// a pointer moved without raw motion would go unseen.)
bool query_pointer(int& x, int& y);

}  // namespace qorv::x11
