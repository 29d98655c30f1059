/*
 * Gives an X11 window a black background of its own, for the server to paint; on other video
 * systems it does nothing.
 */
#include "host/sdl/sdl_black_background.h"

#if FROSTOPIA_WITH_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

void blackenBackground([[maybe_unused]] SDL_Window* window) {
#if FROSTOPIA_WITH_X11
  SDL_SysWMinfo info;
  // SDL reads the version from the struct, so it must be set before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  ::Display* display = info.info.x11.display;
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
  attributes.bit_gravity = ForgetGravity;  // a resize drops the old pixels
  XChangeWindowAttributes(display, info.info.x11.window, CWBackPixel | CWBitGravity, &attributes);
  XFlush(display);
#endif
}
