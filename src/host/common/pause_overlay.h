#pragma once

#include <cstdint>

#include "host/common/frame_scaler.h"

// What the window shows over the picture while the player has paused: every
// pixel dimmed and the word PAUSED in the game's font, large, in the middle.
// Drawn into the window's own pixels (8 bits a colour channel, any order),
// never into the game's screen.
void drawPauseOverlay(uint32_t* pixels, int pitch, int width, int height, uint32_t letterColour);

// Where the word goes in a window of width x height pixels: a third of its
// width, in whole multiples of the glyphs, in the middle.
PixelRect pauseWordRect(int width, int height);
