// What SDL does not tell an X11 window manager: the window's type, the buttons of its frame, the
// window it belongs to; giving a window the keyboard; and sending a window's changed pixels
// without a round trip. Does nothing on other video drivers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/placement.h"
#include "platform/rect.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
struct _XDisplay;

namespace qorv::x11 {

// Before SDL opens the display: an X error about a window that has just gone no longer ends the
// program. SDL wakes its event wait with a message to one of our windows over a second
// connection; when the game closes that window at the same moment, the message arrives too late,
// and the error is read when SDL closes that connection at the end of the program. And when one
// window manager takes over from another, the frames of the one that goes vanish under whoever
// asks about them (SDL asks where a window stands as it is moved).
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
// Listed in a taskbar (and a pager), or not.
void set_listed(SDL_Window* window, bool listed);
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
// Whether the window is on an X11 display.
bool is_x11(SDL_Window* window);
// Why windows cannot be drawn on the X screen at all (its default visual is not true colour: an
// 8-bit screen with a colour map, say), naming the depth; "" where they can or where this is not
// X11.
std::string visual_problem(SDL_Window* window);
// Sends rectangles of a surface the game keeps itself, in its own 32-bit XRGB layout, converted
// to the screen's pixel layout: for an X screen whose layout SDL does not know (30-bit deep
// colour), where SDL gives a window no surface. False where the window is not on X11.
bool put_rects_converted(SDL_Window* window, const SDL_Surface* surface, const SDL_Rect* rects, int count);
// SDL is closing its connection to the display.
void forget_display();
// SDL's connection to the display, once a window has shown it; nullptr before, or not on X11.
_XDisplay* sdl_display();
// The frame the window manager put around a shown window (`_NET_FRAME_EXTENTS`); false where it
// has not said (no window manager, not mapped yet, not on X11).
bool frame_extents(SDL_Window* window, FrameExtents& extents);
// Where a shown window's content stands on the screen now (a round trip): where the window manager
// put it, which is not always where it was asked to go. False where not on X11.
bool content_place(SDL_Window* window, int& x, int& y);
// Moves a shown window so that its content stands at (x, y), in the frame `frame` (SDL, which may
// not know the frame yet, would put the frame's corner there). False where not on X11.
bool move_content(SDL_Window* window, int x, int y, const FrameExtents& frame);
// Gives a shown window the keyboard, also where the display has given it already without SDL
// knowing (no focus event came): a click in a window with no window manager to give it the
// keyboard, or after one went away.
void take_keyboard(SDL_Window* window);
// Whether the display gives the keyboard to this window: given to it, or following the pointer,
// which is over it (round trips); false where not on X11.
bool holds_keyboard(SDL_Window* window);
// Asks the display where the pointer is on the screen (a round trip). False where it cannot:
// no window shown yet, not on X11. (SDL's own answer is kept from the last raw motion or warp, and
// a pointer moved without raw motion would go unseen.)
bool query_pointer(int& x, int& y);

// The monitors of the screen as RandR lists them, in screen pixels: also those `xrandr
// --setmonitor` makes by splitting one output, which SDL reports as one display. False where it
// cannot tell (not on X11, no RandR 1.5, no monitor listed).
bool monitors(std::vector<Rect>& out);
// A resource the desktop put on the display (`xrdb -query`), such as Xft.dpi, by name and class;
// nothing where it is not set or not on X11.
std::optional<std::string> resource(const char* name, const char* resource_class);

}  // namespace qorv::x11
