#pragma once

#include <SDL.h>

// Makes the window system fill what the window has not drawn yet with black
// (after a resize, a full-screen switch or a restore) rather than show the
// old pixels or whatever lay under the window. Where the window system is
// not X11 it does nothing.
void blackenBackground(SDL_Window* window);
