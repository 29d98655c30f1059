#pragma once

#include <cstdint>

// What the window shows over the picture while the player has paused: every
// pixel dimmed and the word PAUSED in the game's font, large, in the middle.
// Drawn into the window's own pixels (8 bits a colour channel, any order),
// never into the game's screen.
void drawPauseOverlay(uint32_t* pixels, int pitch, int width, int height, uint32_t letterColour);
