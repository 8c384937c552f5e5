// driver-probe: what an SDL video driver offers the game, measured on the running desktop.
// Run it as the game would run: `build/driver-probe` on an X session, or with SDL_VIDEODRIVER=x11
// and SDL_VIDEODRIVER=wayland on a Wayland session, and compare. Each line is one thing the game
// relies on: where its window stands (confinement by screen rectangle), moving the pointer (the
// jump off the paddle), always on top.
#include <SDL.h>

#include <cstdio>

namespace {
void settle() {
  for (int i = 0; i < 25; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_Delay(20);
  }
}
}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("no display: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("driver: %s\n", SDL_GetCurrentVideoDriver());
  SDL_Window* w = SDL_CreateWindow("driver-probe", 200, 150, 300, 200, 0);
  if (!w) {
    std::printf("no window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  if (SDL_Surface* s = SDL_GetWindowSurface(w)) {
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 160, 0));
    SDL_UpdateWindowSurface(w);
  }
  settle();
  int x = -1, y = -1;
  SDL_GetWindowPosition(w, &x, &y);
  std::printf("window asked at 200,150 stands at: %d,%d\n", x, y);
  const int warped = SDL_WarpMouseGlobal(250, 200);
  settle();
  int px = -1, py = -1;
  SDL_GetGlobalMouseState(&px, &py);
  std::printf("pointer moved to 250,200: %s, now at %d,%d\n", warped == 0 ? "yes" : SDL_GetError(), px, py);
  SDL_SetWindowAlwaysOnTop(w, SDL_TRUE);
  std::printf("always on top taken: %s\n", (SDL_GetWindowFlags(w) & SDL_WINDOW_ALWAYS_ON_TOP) ? "yes" : "no");
  SDL_SetWindowGrab(w, SDL_TRUE);
  settle();
  std::printf("pointer held in the window: %s\n", SDL_GetWindowGrab(w) ? "yes" : "no");
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
